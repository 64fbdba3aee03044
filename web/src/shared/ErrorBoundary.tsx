import { Component, type ErrorInfo, type ReactNode } from 'react';
import { FormattedMessage } from 'react-intl';
import { Col, Container, Notification, Row } from '../design-system';

interface State {
  failed: boolean;
}

/** Shows its children until one fails while rendering; then the unexpected-error notification, until reload. */
export class ErrorBoundary extends Component<{ children?: ReactNode }, State> {
  state: State = { failed: false };

  static getDerivedStateFromError(): State {
    return { failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error(error);
    console.error(info.componentStack);
  }

  render() {
    if (!this.state.failed) return this.props.children;
    return (
      <Container>
        <Row className="tvq-pt-10" gutter={4}>
          <Col>
            <Notification
              kind="error"
              hideCloseButton
              title={<FormattedMessage id="errors.unexpected.title" />}
              subtitle={<FormattedMessage id="errors.unexpected.subtitle" />}
            />
          </Col>
        </Row>
      </Container>
    );
  }
}
