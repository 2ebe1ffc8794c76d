// Tells the page whether the browser offers WebGL 2, from a thread of its own: the first context made waits while the
// browser starts its drawing, which would hold the page's thread still.
'use strict';

postMessage(Boolean(new OffscreenCanvas(1, 1).getContext('webgl2')));
