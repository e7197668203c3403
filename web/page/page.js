// Starts the game in the page: checks for WebGL 2, shows the download's progress, turns the address's
// flags into the game's command line, and connects what only a page has (the back gesture, the service
// worker, sound that may only start after a touch).
'use strict';

const panel = (id) => document.getElementById(id);

function showMessage(text) {
  panel('loading').hidden = true;
  panel('message-text').textContent = text;
  panel('message').hidden = false;
}

function hasWebGl2() {
  try {
    return !!document.createElement('canvas').getContext('webgl2');
  } catch (error) {
    return false;
  }
}

// ?autopilot=expert|novice, ?seed=N, ?language=ID, ?events=1 and the services' ?remote-config=URL,
// ?analytics=URL, ?social=URL and ?ads=URL, as the desktop's command-line flags; and for tests
// ?tuning=JSON, the tuning keys and values of --tuning.
const tuningFile = '/softland-tuning.json';
function gameArguments(query, stage) {
  const args = ['--size', Math.max(64, Math.round(stage.clientWidth)) + 'x' + Math.max(64, Math.round(stage.clientHeight))];
  const autopilot = query.get('autopilot');
  if (autopilot !== null) args.push('--autopilot', ...(autopilot ? [autopilot] : []));
  for (const flag of ['seed', 'language', 'remote-config', 'analytics', 'social', 'ads']) {
    if (query.get(flag)) args.push('--' + flag, query.get(flag));
  }
  if (query.get('events') === '1') args.push('--events');
  if (query.get('tuning')) args.push('--tuning', tuningFile);
  return args;
}

function showProgress(text) {
  // emscripten reports the package's download as "Downloading data... (loaded/total)".
  const match = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
  if (match) panel('fill').style.width = Math.round((100 * Number(match[1])) / Number(match[2])) + '%';
  if (text === '' || text === 'Running...') panel('fill').style.width = '100%';
}

// The back gesture goes to the game as its back key; a guard entry in the history catches it.
function catchBackGesture() {
  history.pushState({ softland: true }, '');
  addEventListener('popstate', () => {
    if (typeof Module._softland_back_pressed === 'function') Module._softland_back_pressed();
    history.pushState({ softland: true }, '');
  });
}

// Browsers start sound only after a gesture; SDL's audio context is resumed on the first one.
function resumeSoundOnFirstGesture() {
  const resume = () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  };
  for (const type of ['touchstart', 'touchend', 'mousedown', 'keydown']) addEventListener(type, resume, { capture: true, passive: true });
}

function start() {
  if (!hasWebGl2()) {
    showMessage('Softland needs WebGL 2, which this browser does not offer or has switched off. ' +
      'A current Chrome, Firefox, Safari or Edge has it.');
    return;
  }
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('No offline copy: ' + error));
  }
  const query = new URLSearchParams(location.search);
  const stage = panel('stage');
  const canvas = panel('canvas');
  window.Module = {
    canvas,
    arguments: gameArguments(query, stage),
    // Game log lines: errors as console errors, the rest (and --events lines on stdout) as plain messages.
    print: (line) => console.log(line),
    printErr: (line) => (line.startsWith('[error]') ? console.error(line) : console.info(line)),
    setStatus: showProgress,
    preRun: [() => { if (query.get('tuning')) Module.FS.writeFile(tuningFile, query.get('tuning')); }],
    onRuntimeInitialized: () => {
      panel('loading').hidden = true;
      canvas.focus();
      catchBackGesture();
    },
    onWaitingForOtherTab: () => panel('status').textContent = 'Softland is open in another tab: it starts here once that one is closed.',
    onRunEnded: (error) => {
      if (error) showMessage('Softland stopped: ' + error);
      else showMessage('Softland has closed. Reload the page to play again.');
    },
    onAbort: (what) => showMessage('Softland could not run in this browser (' + what + ').'),
  };
  resumeSoundOnFirstGesture();
  const script = document.createElement('script');
  script.src = 'softland.js';
  script.onerror = () => showMessage('Softland could not be downloaded. Check the connection and reload.');
  document.body.appendChild(script);
}

start();
