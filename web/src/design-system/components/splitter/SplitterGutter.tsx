import type { HTMLAttributes, MouseEvent } from 'react';
import { usePrefix } from '../../core/prefix';
import { useRegisteredElement } from './registry';

export interface SplitterGutterProps {
  id: string;
  onMouseDown: (event: MouseEvent<HTMLDivElement>) => void;
  handle: HTMLAttributes<HTMLDivElement> & { 'aria-valuenow': number };
}

/** The 4 px strip between two panels, holding the separator handle. */
export function SplitterGutter({ id, onMouseDown, handle }: SplitterGutterProps) {
  const prefix = usePrefix();
  const ref = useRegisteredElement<HTMLDivElement>();
  return (
    <div ref={ref} id={id} className={`${prefix}-splitter__gutter`} onMouseDown={onMouseDown}>
      <div className={`${prefix}-splitter__gutter-handler`} role="separator" aria-orientation="vertical" {...handle} />
    </div>
  );
}
