#include "nfe/servico/ServicoNFe.h"

#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/DialogMsgNFE.h"
#include "nfe/xml/EsquemasNfe.h"
#include "platform/ui/Modal.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace nfe {

namespace {

Resposta naoDisponivel(const char *operacao)
{
    Resposta r;
    r.Codigo = CodigoNaoDisponivel;
    r.Mensagem = QStringLiteral("%1 - A operação %2 do componente da NF-e não está disponível nesta instalação.")
                     .arg(CodigoNaoDisponivel)
                     .arg(QString::fromLatin1(operacao));
    return r;
}

// The real component: preparation and validation against the installed schema package; the
// signature and the tax authority's services answer that they are not available yet.
class ServicoNFeReal : public ServicoNFe {
public:
    QString Versao() override { return VersaoDoServicoNFe(); }
    Resposta PegaNomeCertificado(const QString &) override { return naoDisponivel("PegaNomeCertificado"); }
    Resposta Assinar(const QString &, const QString &, const QString &) override { return naoDisponivel("Assinar"); }
    ResultadoDaValidacao ValidaXML(const QString &xml) override
    {
        ResultadoDaValidacao r;
        try {
            r.Erros = ValidarContraEsquema(xml.toUtf8());
        } catch (const std::exception &e) {
            r.Codigo = CodigoNaoDisponivel;
            r.Mensagem = QString::fromUtf8(e.what());
            return r;
        }
        r.QuantidadeDeErros = int(r.Erros.size());
        r.Codigo = r.Erros.isEmpty() ? codigo::XmlValido : 1;
        r.Mensagem = r.Erros.isEmpty() ? QStringLiteral("XML válido") : r.Erros.join(u'\n');
        return r;
    }
    ResultadoDaPreparacao PrepararXML(const QString &xml) override
    {
        // The text stays as the builder wrote it; what the preparation adds is the check of every
        // group but the signature, which comes after it.
        ResultadoDaPreparacao r;
        QStringList erros;
        try {
            erros = ValidarNfeNaoAssinada(xml.toUtf8());
        } catch (const std::exception &e) {
            r.Numero = codigo::PreparacaoRecusada;
            r.Mensagem = QStringLiteral("%1 - %2").arg(codigo::PreparacaoRecusada).arg(QString::fromUtf8(e.what()));
            return r;
        }
        if (!erros.isEmpty()) {
            r.Numero = codigo::PreparacaoRecusada;
            r.Mensagem = QStringLiteral("%1 - XML fora do leiaute 4.00: %2").arg(codigo::PreparacaoRecusada).arg(erros.join(u"; "));
            return r;
        }
        r.Numero = 5001;
        r.Mensagem = QStringLiteral("5001 - XML preparado");
        r.XmlPreparado = xml;
        return r;
    }
    Resposta AssinarNFCe400(const PedidoNFCe &) override { return naoDisponivel("AssinarNFCe400"); }
    Resposta EnviaNFSincrono(const ContextoDoServico &, const QString &) override { return naoDisponivel("EnviaNFSincrono"); }
    Resposta BuscaNFe2G(const ContextoDoServico &, const QString &, const QString &) override { return naoDisponivel("BuscaNFe2G"); }
    Resposta ConsultaNF2G(const ContextoDoServico &, const QString &) override { return naoDisponivel("ConsultaNF2G"); }
    Resposta CriaProcNFe2G(const ContextoDoServico &, const QString &, const QString &, const QString &) override { return naoDisponivel("CriaProcNFe2G"); }
    Resposta CancelaNFEvento(const ContextoDoServico &, const PedidoDeEvento &) override { return naoDisponivel("CancelaNFEvento"); }
    Resposta EnviaCCe2G(const ContextoDoServico &, const PedidoDeEvento &) override { return naoDisponivel("EnviaCCe2G"); }
    Resposta InutilizaNroNF2G(const ContextoDoServico &, const PedidoDeInutilizacao &) override { return naoDisponivel("InutilizaNroNF2G"); }
    Resposta ConsultaStatus2G(const ContextoDoServico &, const QString &) override { return naoDisponivel("ConsultaStatus2G"); }
    Resposta EnvEmail(const PedidoDeEmail &) override { return naoDisponivel("EnvEmail"); }
};

FabricaDeServicoNFe &fabricaDoServicoNFe()
{
    static FabricaDeServicoNFe f;
    return f;
}

std::unique_ptr<ServicoNFe> &objetoNFeDoPrograma()
{
    static std::unique_ptr<ServicoNFe> o;
    return o;
}

}

int ResultadoDaPreparacao::CodigoDaMensagem(const QString &mensagem)
{
    bool ok = false;
    const int c = mensagem.left(4).toInt(&ok);
    return ok ? c : 0;
}

QString VersaoDoServicoNFe() { return QStringLiteral("Tessela NF-e 4.00 1.0"); }

void DefinirFabricaDeServicoNFe(FabricaDeServicoNFe f) { fabricaDoServicoNFe() = std::move(f); }

std::unique_ptr<ServicoNFe> CriarServicoNFeReal()
{
    // The component stands on the schema package: without it nothing can be prepared.
    const QString pasta = PastaDosEsquemasNfe();
    if (!QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("nfe_v4.00.xsd"))))
        throw std::runtime_error(QStringLiteral("O pacote de esquemas da NF-e não foi encontrado em \"%1\".").arg(pasta).toStdString());
    return std::make_unique<ServicoNFeReal>();
}

ServicoNFe &CriarObjetoNFeUtil2G()
{
    std::unique_ptr<ServicoNFe> novo;
    try {
        novo = fabricaDoServicoNFe() ? fabricaDoServicoNFe()() : CriarServicoNFeReal();
        if (!novo)
            throw std::runtime_error("sem objeto");
    } catch (...) {
        TDialogMsgNFE dialogo(nullptr);
        ui::runModal(&dialogo);
        throw EAbort();
    }
    objetoNFeDoPrograma() = std::move(novo);
    return *objetoNFeDoPrograma();
}

ServicoNFe *ObjetoNFeUtil2G() { return objetoNFeDoPrograma().get(); }

void LiberarObjetoNFeUtil2G() { objetoNFeDoPrograma().reset(); }

} // namespace nfe
