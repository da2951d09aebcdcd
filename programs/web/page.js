// The page around the game: the player's folder in the browser's storage, the control mode
// (in SETUP.CFG, as setup would write it), the picture's shape and size, the page's events for
// the web machine, saved games to download and load, and the closing screen.
'use strict';

var FOLDER = '/hra';
var SAVE_BYTES = 3914;
var DATA_FILES = ['vga256.bgi', 'marvodat.fil'];

var page = {
  canvas: document.getElementById('screen'),
  stage: document.getElementById('stage'),
  consoleText: '',
  syncing: false,
  syncAgain: false,
  afterSync: [],  // what waits for the storage to be written
  syncs: 0,      // finished writes to the storage (the browser test waits on them)
  ended: false,
};

function note(text) { document.getElementById('note').textContent = text; }

// ---- The player's folder ----

function fileNamed(name) {
  var want = name.toLowerCase();
  var names = Module.FS.readdir(FOLDER).sort();
  for (var i = 0; i < names.length; ++i) {
    if (names[i].toLowerCase() === want) return FOLDER + '/' + names[i];
  }
  return null;
}

function writeStorage(then) {
  if (then) page.afterSync.push(then);
  if (page.syncing) {
    page.syncAgain = true;
    return;
  }
  page.syncing = true;
  Module.FS.syncfs(false, function (err) {
    page.syncing = false;
    if (err) note('Uložení do prohlížeče selhalo. / Could not write to the browser\'s storage.');
    page.syncs++;
    if (page.syncAgain) {
      page.syncAgain = false;
      writeStorage();
      return;
    }
    listSaves();
    var done = page.afterSync;
    page.afterSync = [];
    done.forEach(function (f) { f(); });
  });
}

function readConfig() {
  var p = fileNamed('setup.cfg');
  var bytes = p ? Module.FS.readFile(p) : new Uint8Array(0);
  return {
    path: p || FOLDER + '/SETUP.CFG',
    monitor: bytes[0] === 2 ? 2 : 1,
    control: bytes.length > 1 && bytes[1] === 1 ? 1 : bytes.length > 1 && bytes[1] === 2 ? 2 : 0,
  };
}

function writeConfig(cfg, then) {
  Module.FS.writeFile(cfg.path, new Uint8Array([cfg.monitor, cfg.control]));
  writeStorage(then);
}

// Before the program starts: the player's folder from the storage, and SETUP.CFG in it (the
// mouse unless the player chose otherwise).
function openFolder() {
  var FS = Module.FS;
  var IDBFS = FS.filesystems.IDBFS;
  // The data files come with the page each time; only the player's files are kept.
  var localSet = IDBFS.getLocalSet;
  IDBFS.getLocalSet = function (mount, callback) {
    localSet(mount, function (err, set) {
      if (!err) {
        for (var p in set.entries) {
          if (DATA_FILES.indexOf(p.split('/').pop().toLowerCase()) >= 0) delete set.entries[p];
        }
      }
      callback(err, set);
    });
  };
  FS.mkdir(FOLDER);
  FS.mount(IDBFS, {}, FOLDER);
  // The game replaces a file by renaming a new one over it: each such replace is written back.
  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename(from, to);
    if (String(to).indexOf(FOLDER + '/') === 0) writeStorage();
  };
  Module.addRunDependency('player-folder');
  FS.syncfs(true, function (err) {
    if (err) note('Úložiště prohlížeče není dostupné; hry se neuloží natrvalo. / No browser storage: saves will not last.');
    var cfg = readConfig();
    if (cfg.control === 0) {
      cfg.control = 2;
      writeConfig(cfg);
    }
    checkRadio('control', String(cfg.control));
    page.canvas.classList.toggle('mouse', cfg.control === 2);
    listSaves();
    Module.removeRunDependency('player-folder');
  });
}

// ---- Saved games ----

function slotName(bytes) {
  var n = Math.min(bytes[0] || 0, 22, bytes.length - 1);
  if (n <= 0) return '';
  var inp = Module._malloc(n);
  var out = Module._malloc(4 * n + 1);
  Module.HEAPU8.set(bytes.subarray(1, 1 + n), inp);
  Module._marvo_web_text_utf8(inp, n, out, 4 * n + 1);
  var s = Module.UTF8ToString(out);
  Module._free(inp);
  Module._free(out);
  return s;
}

function listSaves() {
  var list = document.getElementById('save-list');
  list.textContent = '';
  var any = false;
  for (var slot = 1; slot <= 5; ++slot) {
    var p = fileNamed('savegame.00' + slot);
    if (!p) continue;
    any = true;
    var bytes = Module.FS.readFile(p);
    var a = document.createElement('a');
    a.href = '#';
    a.dataset.slot = slot;
    a.textContent = slot + ': ' + (slotName(bytes) || '(bez jména)');
    a.title = 'Stáhnout / Download SaveGame.00' + slot;
    a.addEventListener('click', downloadSave);
    list.appendChild(a);
    list.appendChild(document.createTextNode(' '));
  }
  if (!any) list.textContent = 'žádné';
}

function downloadSave(e) {
  e.preventDefault();
  var slot = e.currentTarget.dataset.slot;
  var p = fileNamed('savegame.00' + slot);
  if (!p) return;
  var blob = new Blob([Module.FS.readFile(p)], { type: 'application/octet-stream' });
  var a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = 'SaveGame.00' + slot;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function () { URL.revokeObjectURL(a.href); }, 1000);
  e.currentTarget.blur();
}

function saveIntact(bytes) {
  var p = Module._malloc(bytes.length);
  Module.HEAPU8.set(bytes, p);
  var ok = Module._marvo_web_save_intact(p, bytes.length);
  Module._free(p);
  return ok === 1;
}

function loadSaveFile(e) {
  var input = e.currentTarget;
  var file = input.files && input.files[0];
  if (!file) return;
  var slot = document.getElementById('load-slot').value;
  file.arrayBuffer().then(function (buf) {
    var bytes = new Uint8Array(buf);
    input.value = '';
    input.blur();
    if (bytes.length !== SAVE_BYTES || !saveIntact(bytes)) {
      note('To není uložená hra Marvo Lexu. / Not a Marvo Lex saved game.');
      return;
    }
    Module.FS.writeFile(fileNamed('savegame.00' + slot) || FOLDER + '/SaveGame.00' + slot, bytes);
    writeStorage(function () { note('Hra je v pozici ' + slot + '. / The game is in slot ' + slot + '.'); });
  });
}

// ---- The picture ----

function checkRadio(name, value) {
  var r = document.querySelector('input[name="' + name + '"][value="' + value + '"]');
  if (r) r.checked = true;
}

function shape() { return localStorage.getItem('marvolex-shape') === 'square' ? 'square' : 'monitor'; }

// The largest size at which every screen row is the same whole number of device pixels (and
// with square pixels every column too), or the largest that fits when even one is too much.
function fitPicture() {
  var dpr = window.devicePixelRatio || 1;
  var w = page.stage.clientWidth * dpr, h = page.stage.clientHeight * dpr;
  var square = shape() === 'square';
  var aspect = square ? 320 / 200 : 4 / 3;
  var k = Math.floor(Math.min(h / 200, w / aspect / 200));
  if (square) k = Math.floor(Math.min(h / 200, w / 320));
  var ph, pw;
  if (k >= 1) {
    ph = 200 * k;
    pw = square ? 320 * k : Math.round(ph * aspect);
  } else {
    ph = Math.min(h, w / aspect);
    pw = ph * aspect;
  }
  page.canvas.style.width = pw / dpr + 'px';
  page.canvas.style.height = ph / dpr + 'px';
}

function screenPixel(e) {
  var r = page.canvas.getBoundingClientRect();
  return [Math.floor((e.clientX - r.left) * 320 / r.width), Math.floor((e.clientY - r.top) * 200 / r.height)];
}

// ---- Events for the web machine ----

function machine() { return Module.marvoMachine; }

function mods(e) {
  var altGr = e.getModifierState && e.getModifierState('AltGraph');
  return (e.shiftKey ? 1 : 0) | (e.ctrlKey || e.metaKey ? 2 : 0) | (e.altKey && !altGr ? 4 : 0);
}

// The browser keeps its own keys (Ctrl with anything, F11, F12, Alt with no letter); the rest
// belong to the game, F5 and Tab included.
function gameTakes(e) {
  if (e.ctrlKey || e.metaKey) return false;
  if (e.code === 'F11' || e.code === 'F12') return false;
  if (e.altKey) return /^Key[A-Z]$/.test(e.code);
  return true;
}

function onKey(e) {
  if (page.ended || !machine()) return;
  var t = e.target;
  if (t && t !== document.body && t !== page.canvas && /^(INPUT|SELECT|BUTTON|A|TEXTAREA)$/.test(t.tagName)) return;
  if (e.isComposing) return;
  if (e.type === 'keydown') machine().startAudio();
  machine().push([e.type === 'keydown' ? 1 : 2, mods(e), 0, 0, e.code, e.key]);
  if (gameTakes(e)) e.preventDefault();
}

function onPointer(e) {
  if (page.ended || !machine()) return;
  var p = screenPixel(e);
  machine().push([3, p[0], p[1], 0]);
  if (e.type !== 'mousemove') {
    if (e.type === 'mousedown') machine().startAudio();
    machine().push([4, e.buttons & 7, 0, 0]);
    e.preventDefault();
    page.canvas.focus();
  }
}

function wire() {
  document.addEventListener('keydown', onKey);
  document.addEventListener('keyup', onKey);
  page.canvas.addEventListener('mousemove', onPointer);
  page.canvas.addEventListener('mousedown', onPointer);
  // A release outside the picture still lets go of the button.
  window.addEventListener('mouseup', onPointer);
  page.canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  window.addEventListener('blur', function () { if (machine()) machine().push([5, 0, 0, 0]); });
  window.addEventListener('resize', fitPicture);
  document.addEventListener('fullscreenchange', fitPicture);

  document.querySelectorAll('input[name="control"]').forEach(function (r) {
    r.addEventListener('change', function () {
      var cfg = readConfig();
      cfg.control = Number(r.value);
      r.blur();
      note('Hra se spouští znovu… / Restarting…');
      writeConfig(cfg, function () { location.reload(); });
    });
  });
  document.querySelectorAll('input[name="shape"]').forEach(function (r) {
    r.addEventListener('change', function () {
      localStorage.setItem('marvolex-shape', r.value);
      r.blur();
      fitPicture();
    });
  });
  checkRadio('shape', shape());
  document.getElementById('fullscreen').addEventListener('click', function (e) {
    e.currentTarget.blur();
    if (page.stage.requestFullscreen) page.stage.requestFullscreen();
  });
  document.getElementById('load-file').addEventListener('change', loadSaveFile);
  document.getElementById('again').addEventListener('click', function () { location.reload(); });
  fitPicture();
}

// ---- The program ----

function showConsole(text) {
  page.consoleText += text;
  var c = document.getElementById('console');
  c.textContent = page.consoleText;
  c.hidden = page.ended || page.consoleText === '';
}

function ended(status, error) {
  page.ended = true;
  if (error) page.consoleText += '\n' + error + '\n';
  document.getElementById('console').hidden = true;
  page.canvas.hidden = true;
  document.getElementById('closing-text').textContent = page.consoleText.replace(/^\n+/, '');
  document.getElementById('closing').hidden = false;
  document.getElementById('again').focus();
  if (document.fullscreenElement) document.exitFullscreen();
}

var Module = {
  preRun: [function () {
    var m = Module.marvoMachine;
    m.canvas = page.canvas;
    m.onConsole = showConsole;
    m.onEnded = ended;
    openFolder();
  }],
  print: function (t) { console.log(t); },
  printErr: function (t) { console.warn(t); },
};

wire();
