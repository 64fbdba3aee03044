import type { ReactNode } from 'react';
import { ErrorCode } from '../shared/enums';
import { useAppSelector } from '../store/hooks';
import { Col, Container, Notification, Row } from '../design-system';

const SHOWN = [
  { code: ErrorCode.CONFIG_NOT_FOUND, kind: 'error' },
  { code: ErrorCode.UNKNOWN_ERROR, kind: 'error' },
  { code: ErrorCode.ACCESS_DENIED, kind: 'error' },
  { code: ErrorCode.APPS_NOT_FOUND, kind: 'info' },
] as const;

/** The configuration's side notifications in place of the chat content, when there are any. */
export function ConfigErrorView({ children }: { children: ReactNode }) {
  const sideNotifications = useAppSelector((state) => state.notifications.sideNotifications);
  const shown = SHOWN.filter(({ code }) => sideNotifications[code]);
  if (shown.length === 0) return children;
  return (
    <Container>
      <Row className="tvq-pt-10" gutter={4}>
        {shown.map(({ code, kind }) => (
          <Col key={code} xs={12}>
            <Notification kind={kind} hideCloseButton title={sideNotifications[code].title} />
          </Col>
        ))}
      </Row>
    </Container>
  );
}
