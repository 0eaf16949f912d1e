/*
 * Hands each overridden operation, arguments unchanged, to the component held by reference, and
 * returns that component's result as it came. A test derives from the class and overrides just the
 * operation it wants to alter; the calls it leaves alone still reach the wrapped component.
 * Nothing is kept here but the reference, so what the calls change or record stays in the wrapped
 * component, where the test can look at it.
 */
#pragma once
// A component that passes every call to another one, for a test to step in on one operation.
#include "nfe/servico/ServicoNFe.h"

namespace testsupport {

class ServicoNFeDelegado : public nfe::ServicoNFe {
public:
    // The wrapped component is not owned and must outlive this object.
    explicit ServicoNFeDelegado(nfe::ServicoNFe &real) : real_(real) {}
    QString Versao() override { return real_.Versao(); }
    nfe::Resposta PegaNomeCertificado(const QString &n) override { return real_.PegaNomeCertificado(n); }
    nfe::Resposta Assinar(const QString &x, const QString &e, const QString &c) override { return real_.Assinar(x, e, c); }
    nfe::ResultadoDaValidacao ValidaXML(const QString &x) override { return real_.ValidaXML(x); }
    nfe::ResultadoDaPreparacao PrepararXML(const QString &x) override { return real_.PrepararXML(x); }
    nfe::Resposta AssinarNFCe400(const nfe::PedidoNFCe &p) override { return real_.AssinarNFCe400(p); }
    nfe::Resposta EnviaNFSincrono(const nfe::ContextoDoServico &c, const QString &x) override { return real_.EnviaNFSincrono(c, x); }
    nfe::Resposta EnviaNFe2G(const nfe::ContextoDoServico &c, const QString &x) override { return real_.EnviaNFe2G(c, x); }
    nfe::Resposta BuscaNFe2G(const nfe::ContextoDoServico &c, const QString &x, const QString &r) override { return real_.BuscaNFe2G(c, x, r); }
    nfe::Resposta ConsultaNF2G(const nfe::ContextoDoServico &c, const QString &k) override { return real_.ConsultaNF2G(c, k); }
    nfe::Resposta CriaProcNFe2G(const nfe::ContextoDoServico &c, const QString &x, const QString &p, const QString &k) override
    {
        return real_.CriaProcNFe2G(c, x, p, k);
    }
    nfe::Resposta CancelaNFEvento(const nfe::ContextoDoServico &c, const nfe::PedidoDeEvento &p) override { return real_.CancelaNFEvento(c, p); }
    nfe::Resposta EnviaCCe2G(const nfe::ContextoDoServico &c, const nfe::PedidoDeEvento &p) override { return real_.EnviaCCe2G(c, p); }
    nfe::Resposta InutilizaNroNF2G(const nfe::ContextoDoServico &c, const nfe::PedidoDeInutilizacao &p) override { return real_.InutilizaNroNF2G(c, p); }
    nfe::Resposta ConsultaStatus2G(const nfe::ContextoDoServico &c, const QString &u) override { return real_.ConsultaStatus2G(c, u); }
    nfe::Resposta EnvEmail(const nfe::PedidoDeEmail &p) override { return real_.EnvEmail(p); }
    // The shared_ptr comes by value and is moved on, so the wrapper keeps no share in the
    // certificate.
    void DefinirCertificado(std::shared_ptr<const nfe::CertificadoDigital> c) override { real_.DefinirCertificado(std::move(c)); }

private:
    // Private: a derived class gets to the wrapped component by calling the base version, for
    // example ServicoNFeDelegado::Assinar.
    nfe::ServicoNFe &real_;
};

}
