// The design system: components, the colour class and the form-state hook.
export type { Size, BtnKind, ThemeColor, Breakpoint } from './core/types';
export type { Align } from './core/anchor';

export { Btn, type BtnProps, type BtnOwnProps } from './components/actions/Btn';
export { CopyButton, type CopyButtonProps } from './components/actions/CopyButton';
export { Link, type LinkProps } from './components/actions/Link';

export { Tooltip, type TooltipProps, type TooltipAlign } from './components/overlays/Tooltip';
export {
  Popover,
  PopoverButton,
  PopoverContent,
  type PopoverProps,
  type PopoverButtonProps,
  type PopoverContentProps,
} from './components/overlays/Popover';
export {
  OverflowMenu,
  OverflowMenuItem,
  type OverflowMenuProps,
  type OverflowMenuItemProps,
} from './components/overlays/OverflowMenu';
export { Modal, ModalHeader, ModalBody, type ModalProps, type ModalHeaderProps } from './components/overlays/Modal';
export {
  Drawer,
  DrawerHeader,
  DrawerBody,
  DrawerFooter,
  type DrawerProps,
  type DrawerHeaderProps,
} from './components/overlays/Drawer';
export { ReturnFocus, type ReturnFocusProps } from './components/focus/ReturnFocus';
export { Overlay, type OverlayProps } from './components/overlays/Overlay';
export { Notification, type NotificationProps, type NotificationKind } from './components/overlays/Notification';

export { FormItem, type FormItemProps, type FieldBinding } from './components/forms/FormItem';
export { Form } from './components/forms/Form';
export { TextInput, type TextInputProps } from './components/forms/TextInput';
export { TextArea, type TextAreaProps } from './components/forms/TextArea';
export { Combobox, type ComboboxProps } from './components/forms/Combobox';
export { Dropdown, type DropdownProps } from './components/forms/Dropdown';
export { FileUploader, type FileUploaderProps } from './components/forms/FileUploader';
export { TextFieldSkeleton, type TextFieldSkeletonProps } from './components/forms/TextFieldSkeleton';
export { useFormState, type FormState, type FormErrors } from './hooks/useFormState';
export { usePublishedSize } from './hooks/usePublishedSize';

export { Title, type TitleProps, type TitleLevel } from './components/content/Title';
export { CodeBlock, type CodeBlockProps } from './components/content/CodeBlock';
export { Tag, type TagProps, type TagColor } from './components/content/Tag';
export { KeyValue, type KeyValueProps } from './components/content/KeyValue';
export { Meter, type MeterProps } from './components/content/Meter';
export { EmptyState, type EmptyStateProps } from './components/content/EmptyState';
export { FullScreenMessage, type FullScreenMessageProps } from './components/content/FullScreenMessage';
export { Spinner, type SpinnerProps } from './components/content/Spinner';
export { LoadingText } from './components/content/LoadingText';

export { Stack, type StackProps } from './components/layout/Stack';
export { Container } from './components/layout/Container';
export { Row, type RowProps } from './components/layout/Row';
export type { Gutter } from './components/layout/gutterClasses';
export { Col, type ColProps } from './components/layout/Col';
export { Tile, TileSkeleton } from './components/layout/Tile';
export {
  Table,
  TableHead,
  TableBody,
  TableRow,
  TableHeader,
  TableCell,
  type TableProps,
  type TableHeaderProps,
  type TableCellProps,
} from './components/layout/Table';
export { Pagination, type PaginationProps } from './components/layout/Pagination';
export { Splitter, SplitterPanel, type SplitterProps, type SplitterPanelProps } from './components/splitter/Splitter';

export { Color, type ColorInput } from './color/Color';
export { contrastRatio, onColor, relativeLuminance } from './color/contrast';

export { ChatPage, ChatPageSkeleton, ChatContent, ChatMessages, ChatFooterBlock } from './components/chat/ChatPage';
export { InputWithBtn, ChatInput, type InputWithBtnProps } from './components/chat/InputWithBtn';
export {
  ChatMessage,
  ChatMessageContent,
  ChatMessageAvatar,
  ChatMessageText,
  ChatMessageActions,
  ChatMessageMenu,
  type ChatMessageContentProps,
  type ChatMessageAvatarProps,
} from './components/chat/ChatMessage';
export { TypingIndicator, LiveRegion } from './components/chat/Live';
export { ChatPanel, ChatPanelHeader, ChatPanelBody, type ChatPanelHeaderProps } from './components/chat/ChatPanel';
export {
  ChatSideNav,
  SideNavGroup,
  SideNavItem,
  ConversationEntryText,
  type SideNavGroupProps,
  type SideNavItemProps,
} from './components/chat/ChatSideNav';

export {
  SideNavExpansionProvider,
  SideNavExpansionContext,
  useSideNavExpansion,
  type SideNavExpansion,
} from './components/shell/SideNavExpansion';
export {
  Header,
  HeaderName,
  BurgerMenuButton,
  HeaderActions,
  HeaderAction,
  HeaderMenu,
  HeaderMenuButton,
  HeaderMenuItems,
  HeaderMenuSection,
  HeaderMenuItem,
  HeaderOverlay,
  SkipToContent,
  Main,
  type HeaderNameProps,
  type BurgerMenuButtonProps,
  type HeaderMenuButtonProps,
  type HeaderMenuSectionProps,
} from './components/shell/Header';
