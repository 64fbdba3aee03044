import {
  Children,
  isValidElement,
  useEffect,
  useId,
  useReducer,
  useRef,
  useState,
  type CSSProperties,
  type HTMLAttributes,
  type KeyboardEvent,
  type MouseEvent as ReactMouseEvent,
  type ReactElement,
  type ReactNode,
} from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { RegistryContext, registryReducer } from './registry';
import { SplitterGutter } from './SplitterGutter';
import { GUTTER_WIDTH, flexBasis, innerWidth, isUsablePair, outerWidth, toFourDecimals } from './sizes';

export interface SplitterPanelProps {
  size?: number;
  minSize?: number;
  id?: string;
  tabIndex?: number;
  'aria-label'?: string;
  'aria-labelledby'?: string;
  style?: CSSProperties;
  className?: string;
  children?: ReactNode;
}

/** A panel of a splitter; the splitter reads its props and draws it. */
export function SplitterPanel({ id, style, className, children }: SplitterPanelProps) {
  const prefix = usePrefix();
  return (
    <div className={cx(`${prefix}-splitter__panel`, className)} role="presentation" id={id} style={style}>
      {children}
    </div>
  );
}

export interface SplitterProps extends HTMLAttributes<HTMLDivElement> {
  step?: number;
}

const REPEAT_MS = 40;

interface Drag {
  gutter: number;
  startX: number;
  left: number;
  right: number;
}

/** Side-by-side panels with a draggable, keyboard-operable gutter between each two. */
export function Splitter({ step = 5, className, children, ...rest }: SplitterProps) {
  const prefix = usePrefix();
  const baseId = useId();
  const panels = Children.toArray(children).filter(isValidElement) as ReactElement<SplitterPanelProps>[];
  const count = panels.length;

  const [gutters, dispatch] = useReducer(registryReducer, []);
  const [stored, setStored] = useState<Record<number, number>>({});
  const [lastSizes, setLastSizes] = useState<Record<number, number>>({});
  const [resizing, setResizing] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const panelElements = useRef<(HTMLDivElement | null)[]>([]);
  const applied = useRef<Record<number, number>>({});
  const repetition = useRef<ReturnType<typeof setInterval> | undefined>(undefined);

  useEffect(() => () => clearInterval(repetition.current), []);

  const sizeOf = (i: number) => stored[i] ?? (panels[i]?.props.size ?? 100) / count;
  const minOf = (i: number) => panels[i]?.props.minSize ?? 0;
  const panelId = (i: number) => panels[i]?.props.id ?? `${baseId}_${i}`;
  const lastSizeOf = (g: number) => lastSizes[g] ?? toFourDecimals(sizeOf(g));

  function apply(g: number, left: number, right: number) {
    const leftPanel = panelElements.current[g];
    const rightPanel = panelElements.current[g + 1];
    if (!leftPanel || !rightPanel || !isUsablePair(left, right, minOf(g), minOf(g + 1))) return;
    leftPanel.style.flexBasis = flexBasis(left, count);
    rightPanel.style.flexBasis = flexBasis(right, count);
    applied.current = { ...applied.current, [g]: left, [g + 1]: right };
    setLastSizes((sizes) => ({ ...sizes, [g]: toFourDecimals(left) }));
  }

  // Current sizes of the two neighbours of gutter g, in percent of the inner width. The
  // gutters' share is added back so that applying a measured pair leaves it unchanged.
  function measure(g: number): [number, number, number] | null {
    const leftPanel = panelElements.current[g];
    const rightPanel = panelElements.current[g + 1];
    const width = root.current ? innerWidth(root.current) : 0;
    if (!leftPanel || !rightPanel || !(width > 0)) return null;
    const share = GUTTER_WIDTH * (count - 1);
    return [((outerWidth(leftPanel) + share) / width) * 100, ((outerWidth(rightPanel) + share) / width) * 100, width];
  }

  function moveBy(g: number, pixels: number) {
    const current = measure(g);
    if (!current) return;
    const [left, right, width] = current;
    const shift = (pixels / width) * 100;
    apply(g, left + shift, right - shift);
  }

  function startDrag(g: number, event: ReactMouseEvent) {
    const current = measure(g);
    if (!current) return;
    const [left, right, width] = current;
    const drag: Drag = { gutter: g, startX: event.pageX, left, right };
    setResizing(true);
    const onMove = (move: MouseEvent) => {
      move.preventDefault();
      move.stopPropagation();
      const shift = ((move.pageX - drag.startX) / width) * 100;
      apply(drag.gutter, drag.left + shift, drag.right - shift);
    };
    const onUp = () => {
      setResizing(false);
      document.removeEventListener('mousemove', onMove);
      document.removeEventListener('mouseup', onUp);
    };
    document.addEventListener('mousemove', onMove);
    document.addEventListener('mouseup', onUp);
  }

  function onKeyDown(g: number, event: KeyboardEvent) {
    const m = minOf(g);
    const home = () => apply(g, 100 - m, m);
    const end = () => apply(g, m, 100 - m);
    switch (event.key) {
      case 'ArrowLeft':
      case 'ArrowRight': {
        event.preventDefault();
        if (repetition.current !== undefined) return;
        const pixels = event.key === 'ArrowLeft' ? -step : step;
        repetition.current = setInterval(() => moveBy(g, pixels), REPEAT_MS);
        return;
      }
      case 'Home':
        event.preventDefault();
        home();
        return;
      case 'End':
        event.preventDefault();
        end();
        return;
      case 'Enter':
        event.preventDefault();
        if (lastSizeOf(g) >= (m === 0 ? 100 - 5 : 100 - m)) end();
        else home();
        return;
      default:
    }
  }

  function onKeyUp() {
    clearInterval(repetition.current);
    repetition.current = undefined;
    const sizes = applied.current;
    setStored((current) => ({ ...current, ...sizes }));
  }

  const items: ReactNode[] = [];
  panels.forEach((panel, i) => {
    const { style, className: panelClass, children: content } = panel.props;
    items.push(
      <div
        key={`panel-${i}`}
        ref={(element) => {
          panelElements.current[i] = element;
        }}
        className={cx(`${prefix}-splitter__panel`, panelClass, {
          [`${prefix}-splitter__panel--resizing`]: resizing,
        })}
        role="presentation"
        id={panelId(i)}
        style={{ ...style, flexBasis: flexBasis(sizeOf(i), count) }}
      >
        {content}
      </div>,
    );
    if (i < count - 1) {
      const now = lastSizeOf(i);
      items.push(
        <SplitterGutter
          key={`gutter-${i}`}
          id={`${baseId}-gutter-${i}`}
          onMouseDown={(event) => {
            const index = gutters.indexOf(event.currentTarget);
            startDrag(index >= 0 ? index : i, event);
          }}
          handle={{
            tabIndex: panel.props.tabIndex ?? 0,
            'aria-controls': panelId(i),
            'aria-label': panel.props['aria-label'],
            'aria-labelledby': panel.props['aria-labelledby'],
            'aria-valuemin': minOf(i),
            'aria-valuemax': 100,
            'aria-valuenow': now,
            'aria-valuetext': `${Math.round(now)}%`,
            onKeyDown: (event) => onKeyDown(i, event),
            onKeyUp,
          }}
        />,
      );
    }
  });

  return (
    <RegistryContext.Provider value={dispatch}>
      <div ref={root} className={cx(`${prefix}-splitter`, className)} {...rest}>
        {items}
      </div>
    </RegistryContext.Provider>
  );
}
