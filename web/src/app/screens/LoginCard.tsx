import { FormattedMessage } from 'react-intl';
import { appImage } from '../../shared/images/appImage';
import { useAppDispatch, useAppSelector } from '../../store/hooks';
import { login } from '../../auth/sessionOperations';
import { Btn, Col, Container, Row, Tile, Title } from '../../design-system';

/** The sign-in card of the EMBED and TEAMS channels. */
export function LoginCard() {
  const dispatch = useAppDispatch();
  const channelType = useAppSelector((state) => state.userContext.channelType);
  const idpAlias = useAppSelector((state) => state.userContext.appOrganization.keycloakIdpAlias);
  return (
    <Container className="lmk-login-card">
      <Row className="tvq-mt-15">
        <Col className="tvq-text-center tvq-mb-10" col={12}>
          <img src={appImage} alt="" width={50} height={50} />
        </Col>
        <Col col={12} lg={3} />
        <Col col={12} lg={6}>
          <Tile>
            <Title level={1} className="tvq-text-lg tvq-text-center">
              <FormattedMessage id="main.loginTitle" />
            </Title>
            <Btn
              id="login"
              fullWidth
              className="tvq-mt-12 tvq-mb-4"
              onClick={() => void dispatch(login({ channelType, idpAlias }))}
            >
              <FormattedMessage id="main.login" />
            </Btn>
          </Tile>
        </Col>
      </Row>
    </Container>
  );
}
