import { useEffect, useState, type MouseEvent } from 'react';
import { DocumentDuplicateIcon } from '@heroicons/react/24/outline';
import type { BtnKind, Size, ThemeColor } from '../../core/types';
import { chain } from '../../core/chain';
import { Tooltip } from '../overlays/Tooltip';
import { Btn } from './Btn';

export interface CopyButtonProps {
  copyText: string;
  iconDescription: string;
  kind?: BtnKind;
  color?: ThemeColor;
  size?: Size;
  onClick?: (event: MouseEvent<HTMLElement>) => void;
  className?: string;
}

/**
 * An icon-only button whose tooltip says `copyText` after a click until the pointer or the
 * focus leaves. Writing to the clipboard is the caller's `onClick`.
 */
export function CopyButton({
  copyText,
  iconDescription,
  kind = 'ghost',
  color,
  size,
  onClick,
  className,
}: CopyButtonProps) {
  const [text, setText] = useState(iconDescription);
  useEffect(() => setText(iconDescription), [iconDescription]);
  const reset = () => setText(iconDescription);

  return (
    <Tooltip text={text}>
      <Btn
        kind={kind}
        color={color}
        size={size}
        hasIconOnly
        className={className}
        icon={<DocumentDuplicateIcon />}
        onClick={chain<MouseEvent<HTMLElement>>(() => setText(copyText), onClick)}
        onMouseLeave={reset}
        onBlur={reset}
      />
    </Tooltip>
  );
}
