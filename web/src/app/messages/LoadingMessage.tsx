import type { ReactNode } from 'react';
import cx from 'classnames';

/** The line of a stream event: its icon and text, pulsing while the step runs. */
export function LoadingMessage({ icon, text, pulse = true }: { icon: ReactNode; text: ReactNode; pulse?: boolean }) {
  return (
    <div
      className={cx('lmk-loading-message tvq-text-sm tvq-pl-6 tvq-font-light tvq-flex tvq-align-center', {
        'lmk-loading-message--pulse': pulse,
      })}
    >
      {icon}
      <span className="tvq-ml-2">{text}</span>
    </div>
  );
}
