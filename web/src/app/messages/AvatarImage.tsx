import cx from 'classnames';

export function AvatarImage({ src, alt, size = 'sm' }: { src: string; alt: string; size?: 'sm' }) {
  return <img className={cx('lmk-img', `lmk-img--${size}`)} src={src} alt={alt} />;
}
