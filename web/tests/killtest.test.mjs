// A short browser kill test for CI; scripts/web-killtest runs a longer one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { runKillTest } from './killtest.mjs';

test('killing the browser while it stores progress loses none and stores no half-written file', async () => {
  const attempts = await runKillTest(Number(process.env.SOFTLAND_WEB_KILLS || 30));
  assert.ok(attempts > 0, 'no attempt ended before a kill: the kills never met a write');
});
