// The web machine's page side, linked into the program (emcc --js-library). The page
// (programs/web/page.js) feeds `Module.marvoMachine` with events and gives it the canvas and
// the console; the program takes the events, waits and draws through the functions below.
mergeInto(LibraryManager.library, {
  $marvoMachine__postset: 'Module["marvoMachine"] = marvoMachine;',
  $marvoMachine: {
    events: [],
    wake: null,         // ends the program's wait, when it waits
    timer: null,
    canvas: null,       // set by the page
    context: null,
    onConsole: null,    // function (text) set by the page
    audio: null,        // an AudioContext, made by the page on the first key or click
    oscillator: null,
    gain: null,
    // The page's events: [kind, a, b, c, code, key].
    push: function (e) {
      marvoMachine.events.push(e);
      marvoMachine.wakeUp();
    },
    wakeUp: function () {
      if (marvoMachine.timer !== null) {
        clearTimeout(marvoMachine.timer);
        marvoMachine.timer = null;
      }
      var w = marvoMachine.wake;
      marvoMachine.wake = null;
      if (w) w();
    },
    startAudio: function () {
      if (marvoMachine.audio) {
        if (marvoMachine.audio.state === 'suspended') marvoMachine.audio.resume();
        return;
      }
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      try {
        marvoMachine.audio = new Ctx();
      } catch (e) {
        return;
      }
    },
  },

  marvo_web_take_event__deps: ['$marvoMachine'],
  marvo_web_take_event: function (ints, code, codeSize, key, keySize) {
    var e = marvoMachine.events.shift();
    if (!e) return 0;
    for (var i = 0; i < 4; ++i) HEAP32[(ints >> 2) + i] = e[i] | 0;
    stringToUTF8(e[4] || '', code, codeSize);
    stringToUTF8(e[5] || '', key, keySize);
    return 1;
  },

  // Hands the thread to the browser for `ms` milliseconds (for ever when negative) or until
  // the page has an event. With an event already waiting it returns at once.
  marvo_web_wait__deps: ['$marvoMachine'],
  marvo_web_wait: function (ms) {
    // Always through handleSleep: it is also what finishes the winding back after a wait.
    Asyncify.handleSleep(function (wakeUp) {
      if (marvoMachine.events.length) {
        wakeUp();
        return;
      }
      marvoMachine.wake = wakeUp;
      if (ms >= 0) {
        marvoMachine.timer = setTimeout(function () {
          marvoMachine.timer = null;
          marvoMachine.wakeUp();
        }, ms);
      }
    });
  },

  marvo_web_present__deps: ['$marvoMachine'],
  // Puts the w x h pixels at `rgba` (RGBA, row by row) on the canvas at (x, y).
  marvo_web_present: function (rgba, x, y, w, h) {
    var c = marvoMachine.canvas;
    if (!c) return;
    if (!marvoMachine.context) marvoMachine.context = c.getContext('2d');
    var img = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4).slice(), w, h);
    marvoMachine.context.putImageData(img, x, y);
  },

  // The speaker: a square wave at `hz`, or silence at 0. Until the player's first key or
  // click the browser allows no sound, and the tones are not heard.
  marvo_web_sound__deps: ['$marvoMachine'],
  marvo_web_sound: function (hz) {
    var m = marvoMachine;
    if (hz <= 0) {
      // A silent speaker costs nothing: the oscillator goes.
      if (m.oscillator) {
        m.oscillator.stop();
        m.oscillator.disconnect();
        m.oscillator = null;
      }
      return;
    }
    if (!m.audio || m.audio.state !== 'running') return;
    if (!m.oscillator) {
      if (!m.gain) {
        m.gain = m.audio.createGain();
        m.gain.gain.value = 0.06;  // the speaker of a PC was no hi-fi either
        m.gain.connect(m.audio.destination);
      }
      m.oscillator = m.audio.createOscillator();
      m.oscillator.type = 'square';
      m.oscillator.connect(m.gain);
      m.oscillator.frequency.value = hz;
      m.oscillator.start();
    } else {
      m.oscillator.frequency.setValueAtTime(hz, m.audio.currentTime);
    }
  },

  marvo_web_console__deps: ['$marvoMachine'],
  marvo_web_console: function (text) {
    var s = UTF8ToString(text);
    if (marvoMachine.onConsole) marvoMachine.onConsole(s);
  },
});

mergeInto(LibraryManager.library, {
  // The program has ended: its exit status, and the reason when it could not run.
  marvo_web_ended__deps: ['$marvoMachine'],
  marvo_web_ended: function (status, error) {
    if (marvoMachine.onEnded) marvoMachine.onEnded(status, UTF8ToString(error));
  },
  // What the player has read so far, a line each (the headless runner's transcript).
  marvo_web_transcript__deps: ['$marvoMachine'],
  marvo_web_transcript: function (text) {
    marvoMachine.transcript = UTF8ToString(text);
  },
});
