// Dragging the form's right, bottom or corner handle: the pointer's latest place is a drag step
// on the running form once an animation frame (the picture follows live, and moves faster than
// the screen is drawn do not queue up); letting go adds the drag to the lines and runs them
// again. Arrow keys on a focused handle do the same by 10 pixels.
export function setUpDrag(desk, getState, preview, commit) {
  const line = (edge, width, height) =>
    edge === 'right' ? `drag right ${width}` : edge === 'bottom' ? `drag bottom ${height}` : `drag bottomright ${width} ${height}`;
  for (const handle of desk.querySelectorAll('.handle')) {
    const edge = handle.dataset.edge;
    handle.addEventListener('pointerdown', (down) => {
      const state = getState();
      if (!state) return;
      down.preventDefault();
      handle.setPointerCapture(down.pointerId);
      let last = null;
      let shown = null;
      let frame = 0;
      const sizeAt = (e) => [Math.max(1, Math.round(state.width + e.clientX - down.clientX)),
        Math.max(1, Math.round(state.height + e.clientY - down.clientY))];
      const draw = () => {
        frame = 0;
        if (last === shown) return;
        shown = last;
        preview(last);
      };
      const move = (e) => {
        const [w, h] = sizeAt(e);
        last = line(edge, w, h);
        if (frame === 0) frame = requestAnimationFrame(draw);
      };
      const up = (e) => {
        handle.removeEventListener('pointermove', move);
        handle.removeEventListener('pointerup', up);
        cancelAnimationFrame(frame);
        const [w, h] = sizeAt(e);
        commit(line(edge, w, h));
      };
      handle.addEventListener('pointermove', move);
      handle.addEventListener('pointerup', up);
    });
    handle.addEventListener('keydown', (e) => {
      const state = getState();
      const dx = { ArrowRight: 10, ArrowLeft: -10 }[e.key] || 0;
      const dy = { ArrowDown: 10, ArrowUp: -10 }[e.key] || 0;
      if (!state || (dx === 0 && dy === 0)) return;
      e.preventDefault();
      commit(line(edge, Math.max(1, state.width + dx), Math.max(1, state.height + dy)));
    });
  }
}
