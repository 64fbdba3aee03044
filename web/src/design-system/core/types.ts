export type Size = 'xs' | 'sm' | 'md' | 'lg';

export type BtnKind = 'primary' | 'secondary' | 'tertiary' | 'ghost' | 'danger' | 'theme';

export type ThemeColor = 'delft-blue' | 'iris';

export type Breakpoint = 'xs' | 'sm' | 'md' | 'lg' | 'xl' | 'xxl';
