// The headless runner built for node prints, byte for byte, what the desktop runner prints for the same
// flags: the same engine and rules, whatever the platform. SOFTLAND_NATIVE and SOFTLAND_NODE name the two
// programs (defaults: build/game/softland and build-web/web/softland-node.js).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const root = resolve(import.meta.dirname, '../..');
const native = process.env.SOFTLAND_NATIVE || join(root, 'build/game/softland');
const nodeRunner = process.env.SOFTLAND_NODE || join(root, 'build-web/web/softland-node.js');

const scratch = mkdtempSync(join(tmpdir(), 'softland-same-events-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));

function file(name, text) {
  const path = join(scratch, name);
  writeFileSync(path, text);
  return path;
}

// A fresh data folder for each run, so that both start from the same stored progress.
function dataFolder(prefs) {
  const folder = mkdtempSync(join(scratch, 'data-'));
  if (prefs) writeFileSync(join(folder, 'prefs.json'), JSON.stringify(prefs));
  return folder;
}

function run(command, args, prefs) {
  const argv = [...args, '--data-dir', dataFolder(prefs)];
  const [program, ...programArgs] = command;
  return execFileSync(program, [...programArgs, ...argv], { env: { ...process.env, LANG: 'C.UTF-8' }, maxBuffer: 1 << 28 });
}

const retryTuning = file('retry-tuning.json', '{"rewardedads_min_percentage": 10}');
const cases = [
  { name: 'expert autopilot over several levels', args: ['--headless', '--autopilot', '--max-seconds', '400'] },
  {
    name: 'a free fall to a crash',
    args: ['--headless', '--max-seconds', '60', '--script', file('fall.txt', 'at 0.5 command OnStartNewGame\n')],
    prefs: { MaxUnlockedLevel: 5 },
  },
  {
    name: 'a retry through the debug advert',
    args: ['--headless', '--max-seconds', '90', '--tuning', retryTuning, '--script', file('retry.txt', [
      'at 0.5 command OnStartNewGame', 'at 2 press space', 'at 5 release space',
      'on proposal_shown after 0.5 command StartShowingRewardedVideo', ''].join('\n'))],
    prefs: { MaxUnlockedLevel: 5 },
  },
  ...[1, 2, 3].map((seed) => ({
    name: 'novice autopilot, seed ' + seed,
    args: ['--headless', '--autopilot', 'novice', '--seed', String(seed), '--max-seconds', '200'],
  })),
];

for (const { name, args, prefs } of cases) {
  test(name, () => {
    const expected = run([native], args, prefs);
    const actual = run(['node', nodeRunner], args, prefs);
    assert.ok(expected.length > 0, 'the desktop runner printed nothing');
    if (!expected.equals(actual)) {
      const a = expected.toString().split('\n');
      const b = actual.toString().split('\n');
      const first = a.findIndex((line, i) => line !== b[i]);
      assert.fail('the runs differ from line ' + (first + 1) + ':\n  desktop: ' + a[first] + '\n  node:    ' + b[first]);
    }
  });
}
