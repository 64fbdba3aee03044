import '@testing-library/jest-dom/vitest';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { Splitter, SplitterPanel } from './Splitter';

const WIDTH = 1000;

// jsdom lays nothing out: a panel is as wide as its flex basis says.
beforeEach(() => {
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(function rect(this: HTMLElement) {
    const basis = /calc\(([\d.]+)% - (\d+)px\)/.exec(this.style.flexBasis);
    const width = basis ? (Number(basis[1]) / 100) * WIDTH - Number(basis[2]) : 0;
    return { width, height: 0, top: 0, left: 0, right: width, bottom: 0, x: 0, y: 0, toJSON() {} } as DOMRect;
  });
  vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockImplementation(function width(this: HTMLElement) {
    return this.classList.contains('tvq-splitter') ? WIDTH : 0;
  });
});

afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

function renderSplitter(left: { minSize?: number; size?: number } = {}, right: { size?: number } = {}) {
  const { container } = render(
    <Splitter>
      <SplitterPanel aria-label="Sources" {...left}>
        one
      </SplitterPanel>
      <SplitterPanel {...right}>two</SplitterPanel>
    </Splitter>,
  );
  const panels = [...container.querySelectorAll<HTMLElement>('.tvq-splitter__panel')];
  const handle = screen.getByRole('separator');
  const bases = () => panels.map((panel) => panel.style.flexBasis);
  return { container, panels, handle, bases };
}

describe('Splitter', () => {
  it('shares the width equally and describes the boundary on its handle', () => {
    const { panels, handle, bases, container } = renderSplitter();
    expect(bases()).toEqual(['calc(50% - 4px)', 'calc(50% - 4px)']);
    expect(container.querySelectorAll('.tvq-splitter__gutter')).toHaveLength(1);
    expect(panels[0]).toHaveAttribute('role', 'presentation');
    expect(handle).toHaveClass('tvq-splitter__gutter-handler');
    expect(handle).toHaveAttribute('aria-orientation', 'vertical');
    expect(handle).toHaveAttribute('tabindex', '0');
    expect(handle).toHaveAttribute('aria-controls', panels[0].id);
    expect(handle).toHaveAccessibleName('Sources');
    expect(handle).toHaveAttribute('aria-valuemin', '0');
    expect(handle).toHaveAttribute('aria-valuemax', '100');
    expect(handle).toHaveAttribute('aria-valuenow', '50');
    expect(handle).toHaveAttribute('aria-valuetext', '50%');
  });

  it('shares given sizes among the panels and subtracts every gutter from each panel', () => {
    expect(renderSplitter({ size: 70 }, { size: 30 }).bases()).toEqual(['calc(35% - 4px)', 'calc(15% - 4px)']);
    const { container } = render(
      <Splitter>
        <SplitterPanel>a</SplitterPanel>
        <SplitterPanel>b</SplitterPanel>
        <SplitterPanel>c</SplitterPanel>
      </Splitter>,
    );
    const third = container.querySelectorAll<HTMLElement>('.tvq-splitter__panel')[2];
    expect(third.style.flexBasis).toMatch(/^calc\(33\.333\d*% - 8px\)$/);
    expect(container.querySelectorAll('[role="separator"]')).toHaveLength(2);
  });

  it('moves the boundary to either end with Home, End and Enter', () => {
    const { handle, bases } = renderSplitter({ minSize: 20 });
    const press = (key: string) => {
      fireEvent.keyDown(handle, { key });
      fireEvent.keyUp(handle, { key });
    };
    expect(handle).toHaveAttribute('aria-valuemin', '20');
    press('Home');
    expect(bases()).toEqual(['calc(80% - 4px)', 'calc(20% - 4px)']);
    expect(handle).toHaveAttribute('aria-valuenow', '80');
    press('Enter');
    expect(bases()).toEqual(['calc(20% - 4px)', 'calc(80% - 4px)']);
    press('Enter');
    expect(bases()).toEqual(['calc(80% - 4px)', 'calc(20% - 4px)']);
    press('End');
    expect(bases()).toEqual(['calc(20% - 4px)', 'calc(80% - 4px)']);
    expect(handle).toHaveAttribute('aria-valuetext', '20%');
  });

  it('without a minimum, Enter near the right end goes to the left end', () => {
    const { handle, bases } = renderSplitter({ size: 192 }, { size: 8 });
    fireEvent.keyDown(handle, { key: 'Enter' });
    expect(bases()).toEqual(['calc(0% - 4px)', 'calc(100% - 4px)']);
  });

  it('repeats an arrow key every 40 ms by the step until the key is released', () => {
    vi.useFakeTimers();
    const { handle, bases } = renderSplitter();
    fireEvent.keyDown(handle, { key: 'ArrowRight' });
    fireEvent.keyDown(handle, { key: 'ArrowRight' });
    act(() => vi.advanceTimersByTime(39));
    expect(bases()[0]).toBe('calc(50% - 4px)');
    act(() => vi.advanceTimersByTime(81));
    expect(bases()).toEqual(['calc(51.5% - 4px)', 'calc(48.5% - 4px)']);
    fireEvent.keyUp(handle, { key: 'ArrowRight' });
    act(() => vi.advanceTimersByTime(200));
    expect(bases()[0]).toBe('calc(51.5% - 4px)');
    expect(handle).toHaveAttribute('aria-valuenow', '51.5');
    expect(handle).toHaveAttribute('aria-valuetext', '52%');

    fireEvent.keyDown(handle, { key: 'ArrowLeft' });
    act(() => vi.advanceTimersByTime(40));
    fireEvent.keyUp(handle, { key: 'ArrowLeft' });
    expect(bases()).toEqual(['calc(51% - 4px)', 'calc(49% - 4px)']);
  });

  it('follows a pointer drag and refuses sizes below a minimum', () => {
    const { container, panels, bases } = renderSplitter({ minSize: 20 });
    const gutter = container.querySelector('.tvq-splitter__gutter')!;
    fireEvent.mouseDown(gutter, { clientX: 500 });
    expect(panels[0]).toHaveClass('tvq-splitter__panel--resizing');
    fireEvent.mouseMove(document, { clientX: 600 });
    expect(bases()).toEqual(['calc(60% - 4px)', 'calc(40% - 4px)']);
    fireEvent.mouseMove(document, { clientX: 150 });
    expect(bases()).toEqual(['calc(60% - 4px)', 'calc(40% - 4px)']);
    fireEvent.mouseMove(document, { clientX: 250 });
    expect(bases()).toEqual(['calc(25% - 4px)', 'calc(75% - 4px)']);
    fireEvent.mouseUp(document);
    expect(panels[0]).not.toHaveClass('tvq-splitter__panel--resizing');
    fireEvent.mouseMove(document, { clientX: 700 });
    expect(bases()).toEqual(['calc(25% - 4px)', 'calc(75% - 4px)']);
  });
});
