#include "nfe/servico/EnvioDaNota.h"
#include "platform/db/NamedValues.h"

#include "Repositorio/core/Excecoes.h"
#include "Sf/consultas/SituacaoDoDocfin.h"
#include "nfe/nota/LoteEnvioNFE.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/QrCodeNFCe.h"
#include "nfe/servico/WebServicesNFe.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/os/AtomicFile.h"

#include <climits>
#include <optional>

namespace nfe {

const char *const kEnvioNaoPermitido = "O status atual desta NFe não permite que o envio seja executado";
const char *const kBuscaNaoPermitida = "O status atual desta NFe não permite que a busca de resultado seja executada";
const char *const kNotaMudouEmOutraEstacao =
    "Esta NF-e mudou de situação em outra estação enquanto o passo era executado: a lista foi lida novamente, confira a situação antes de repetir.";

namespace {

using Rg = RegraDaResposta;

constexpr FaixaDaResposta kTabelaDasRespostas[] = {
    {100, 100, Rg::Autorizada, Rg::Autorizada},
    // late authorisation: an authorisation when sent; the fetch takes it through the process
    {150, 150, Rg::Autorizada, Rg::Recuperacao},
    {105, 105, Rg::ErroDeProcessamento, Rg::EmProcessamento},
    {106, 106, Rg::ErroDeProcessamento, Rg::ErroDeProcessamento},
    {108, 109, Rg::ErroDeProcessamento, Rg::EmProcessamento},
    {204, 204, Rg::Duplicidade, Rg::Duplicidade},
    {205, 205, Rg::Denegacao, Rg::ErroDeProcessamento},
    {301, 302, Rg::Denegacao, Rg::Denegacao},
    {200, 999, Rg::ErroDeProcessamento, Rg::ErroDeProcessamento},
    {INT_MIN, INT_MAX, Rg::Recuperacao, Rg::Recuperacao},
};

const FaixaDaResposta &envFaixa(int cStat)
{
    for (const auto &f : kTabelaDasRespostas)
        if (cStat >= f.De && cStat <= f.Ate)
            return f;
    return kTabelaDasRespostas[std::size(kTabelaDasRespostas) - 1];
}

struct RegistroDoLote {
    QString Xml, Status, Chave, Recibo, Protocolo, Contigencia;
};

RegistroDoLote envLerRegistro(db::Connection &c, qint64 id)
{
    db::Dataset d(QStringLiteral("Lote"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QString::fromUtf8("select XML_Envio, StatusInterno, Chave, Recibo, Protocolo, [Contigência] from LoteEnvioNFE where ID_DadosNFE = :ID"));
    d.paramByName(QStringLiteral("ID")).setValue(id);
    d.open();
    if (d.eof())
        throw EErro(QStringLiteral("O registro %1 da NF-e não existe mais.").arg(id));
    return {d.field(0).asString(), d.field(1).asString().trimmed(), d.field(2).asString().trimmed(), d.field(3).asString().trimmed(),
            d.field(4).asString().trimmed(), d.field(5).asString().trimmed()};
}

// What the answer does to the record; unset members stay as they are.
struct MudancaDoEnvio {
    bool Muda = false;
    QString Status, StatusSEFAZ;
    std::optional<QString> Protocolo;
    std::optional<QDateTime> DataProtocolo;
    std::optional<QString> Xml; // the authorised document: also written to its file
    bool LimparRecibo = false;
    QString Nota;
    QString MensagemDoProcesso, MensagemDaConsulta, RetornoDaConsulta, RequisicaoDaConsulta, MotivoDoProcesso;
    QStringList Avisos;
};

const char *const kAvisoSemRecibo =
    "A NFe já está Autorizada, porém o ProcNFe não será gerado porque o Recibo do Lote não foi informado corretamente por problemas de conexão.";

ContextoDoServico envVersaoDaConsulta(ContextoDoServico c)
{
    c.Versao = c.Servico.compare(QLatin1String("RS"), Qt::CaseSensitive) == 0 ? QStringLiteral("3.10") : QStringLiteral("4.00");
    return c;
}

// The protocol of an answer, read from its XML (the first protNFe's nProt).
QString envProtocoloDaResposta(const Resposta &r)
{
    const RetornoDoServico lido = LerRetornoDoServico(r.Retorno.toUtf8());
    return lido.TemProtocolo ? lido.nProt : r.Protocolo;
}

// The answer handling shared by the send and the fetch.
MudancaDoEnvio envAplicarResposta(ServicoNFe &s, const ContextoDoServico &ctx, const Resposta &r, bool busca, const QString &assinado, const QString &chave)
{
    MudancaDoEnvio m;
    // An answer that is no result (neither a code nor XML): the record stays as it was.
    if (r.Codigo == codigo::RespostaIlegivel)
        return m;
    const QString codigo = QString::number(r.Codigo);
    switch (busca ? RegraDaRespostaDaBusca(r.Codigo) : RegraDaRespostaDoEnvio(r.Codigo)) {
    case Rg::Autorizada:
        m.Muda = true;
        m.Protocolo = r.Protocolo;
        if (const QDateTime d = DataHoraDoProtocolo(r.DataHora); d.isValid())
            m.DataProtocolo = d;
        m.Status = QStringLiteral("5");
        m.StatusSEFAZ = codigo;
        if (!r.Xml.isEmpty())
            m.Xml = r.Xml;
        m.Nota = QStringLiteral("Busca realizada com sucesso");
        break;
    case Rg::ErroDeProcessamento:
        m.Muda = true;
        m.Status = QStringLiteral("9");
        m.StatusSEFAZ = codigo;
        break;
    case Rg::EmProcessamento:
        m.Muda = true;
        m.Status = QStringLiteral("4");
        m.StatusSEFAZ = codigo;
        break;
    case Rg::Denegacao: {
        ContextoDoServico c = ctx;
        c.Versao = QStringLiteral("4.00");
        const Resposta consulta = s.ConsultaNF2G(c, chave);
        m.Muda = true;
        m.Status = consulta.Codigo == codigo::Denegado ? QStringLiteral("7") : QStringLiteral("9");
        m.StatusSEFAZ = codigo;
        break;
    }
    case Rg::Duplicidade:
    case Rg::Recuperacao: {
        const bool duplicidade = (busca ? RegraDaRespostaDaBusca(r.Codigo) : RegraDaRespostaDoEnvio(r.Codigo)) == Rg::Duplicidade;
        const Resposta cria = s.CriaProcNFe2G(ctx, assinado, r.Protocolo, {});
        m.MensagemDoProcesso = cria.Mensagem;
        m.MotivoDoProcesso = cria.Mensagem;
        if (cria.Codigo == codigo::ProcessoMontado) {
            m.Muda = true;
            m.Protocolo = cria.Protocolo;
            if (const QDateTime d = DataHoraDoProtocolo(cria.DataHora); d.isValid())
                m.DataProtocolo = d;
            m.Status = QStringLiteral("5");
            m.StatusSEFAZ = QStringLiteral("100");
            m.Xml = cria.Xml;
            m.Nota = duplicidade ? QStringLiteral("NF-e em duplicidade. Protocolo e ProcNFe obtido através de CriaProcNFe")
                                 : QStringLiteral("Nota autorizada. Protocolo e ProcNFe obtido através de CriaProcNFe");
            break;
        }
        const Resposta consulta = s.ConsultaNF2G(envVersaoDaConsulta(ctx), chave);
        m.MensagemDaConsulta = consulta.Mensagem;
        m.RetornoDaConsulta = consulta.Retorno;
        m.RequisicaoDaConsulta = consulta.Requisicao;
        if (consulta.Codigo == codigo::Autorizado) {
            m.Muda = true;
            m.Protocolo = envProtocoloDaResposta(consulta);
            m.Status = QStringLiteral("5");
            m.StatusSEFAZ = QStringLiteral("100");
            m.LimparRecibo = true;
            m.Avisos << QString::fromUtf8(kAvisoSemRecibo);
            m.Nota = duplicidade ? QStringLiteral("NF-e em duplicidade. Protocolo obtido através de ConsultaNFe")
                                 : QStringLiteral("Nota autorizada. Protocolo obtido através de ConsultaNFe");
        } else if (duplicidade) {
            if (consulta.Codigo > 200)
                m.Nota = QStringLiteral("NF-e em duplicidade. Erro na obtenção do Protocolo através de ConsultaNFe");
        } else {
            m.Muda = true;
            m.Status = busca ? QStringLiteral("4") : QStringLiteral("9");
            m.StatusSEFAZ = codigo;
        }
        break;
    }
    }
    return m;
}

// The denial's follow-up, in the record's own transaction: the document is cancelled as the
// financial module cancels one (stock, instalments, provisions and links with it), unless an
// invoice holds it or the module's rules refuse it, which is told and leaves the document. A
// cancellation that fails undoes the record with it.
struct DenegacaoDoDocumento {
    bool Receber = true;
    QString Autorizador;
    bool SemAutorizacao = false;
};

struct DocumentoDenegado {
    bool Existe = false;
    qint64 Fatura = 0;
    QString Situacao;
};

DocumentoDenegado envLerDenegado(db::Connection &e, const PedidoDoPasso &p, bool receber)
{
    db::Dataset upd(QStringLiteral("updSitpgto"));
    upd.setConnection(&e);
    upd.setLockType(db::LockType::ReadOnly);
    upd.setSql(QStringLiteral("select numint,fatura,sitpgto,tipmov from %1 where numint=:NUMINT").arg(receber ? u"docrec" : u"docpag"));
    upd.paramByName(QStringLiteral("NUMINT")).setValue(p.NUMINT);
    upd.open();
    if (upd.eof())
        return {};
    return {true, upd.field(1).value().toLongLong(), upd.field(2).asString()};
}

// Before the transaction: the authoriser a closed period asks for, so no window waits under it.
DenegacaoDoDocumento envPrepararDenegacao(db::Connection &e, const PedidoDoPasso &p)
{
    DenegacaoDoDocumento d;
    d.Receber = p.Tabela.compare(QLatin1String("DOCPAG"), Qt::CaseInsensitive) != 0;
    const DocumentoDenegado doc = envLerDenegado(e, p, d.Receber);
    if (!doc.Existe || doc.Fatura != 0)
        return d;
    try {
        d.Autorizador = sf::AutorizadorDaSituacao(e, int(p.NUMINT), d.Receber, doc.Situacao, u'C');
    } catch (const EAbort &) {
        d.SemAutorizacao = true;
    }
    return d;
}

void envSeguirDenegacao(db::Connection &e, const PedidoDoPasso &p, const DenegacaoDoDocumento &d, QStringList &avisos)
{
    const DocumentoDenegado doc = envLerDenegado(e, p, d.Receber);
    if (!doc.Existe)
        return;
    if (doc.Fatura != 0) {
        avisos << QStringLiteral("A nota foi denegada pela receita. É preciso excluir a fatura %1 e em seguida cancelar a nota no sistema.").arg(doc.Fatura);
        return;
    }
    const QString recusa = d.SemAutorizacao ? QStringLiteral("o lançamento em período contábil fechado não foi autorizado")
                                            : sf::RecusaDaSituacao(e, int(p.NUMINT), d.Receber, doc.Situacao, u'C');
    if (!recusa.isEmpty()) {
        avisos << QStringLiteral("A nota foi denegada pela receita, mas o documento não pôde ser cancelado no sistema: %1").arg(recusa);
        return;
    }
    sf::AlterarSituacaoNaTransacao(e, int(p.NUMINT), d.Receber, doc.Situacao, u'C', d.Autorizador);
    avisos << QStringLiteral("A nota foi denegada pela receita, e foi cancelada no sistema.");
}

const char *const kAvisoSemProtocolo =
    "A nota está autorizada, mas o número no protocolo não veio na resposta da SEFAZ. Favor clicar no botão consultar para que o protocolo seja recuperado.";

// The record written from the statuses `de` (its conditional update), the authorised file beside
// its name until the commit, then the denial's follow-up.
void envGravar(db::Connection &e, const PedidoDoPasso &p, const RegistroDoLote &reg, const QString &motivo, const MudancaDoEnvio &m, const QString &de,
            ResultadoDoPasso &res)
{
    std::optional<os::AtomicFile> arquivo;
    QString xml;
    if (m.Xml && !m.Xml->isEmpty()) {
        xml = TextoDoAutorizado(*m.Xml);
        res.Arquivo = NomeDoArquivo(ArquivoDaNota::Autorizacao, p.NFCe, p.PastaDasAutorizadas, reg.Chave);
        arquivo.emplace(res.Arquivo);
        const QByteArray bytes = xml.toUtf8();
        // The answer is recorded whatever the folder does: the file can be made again from the
        // record, an authorisation lost cannot.
        if (!arquivo->open() || arquivo->write(bytes) != bytes.size()) {
            res.Avisos << QStringLiteral("A resposta foi registrada, mas o arquivo \"%1\" não pôde ser gravado: %2").arg(res.Arquivo, arquivo->failure());
            arquivo.reset();
        }
    }
    const QString status = m.Muda ? m.Status : reg.Status;
    QString sql = QStringLiteral("update LoteEnvioNFE set StatusInterno = :Status, Motivo = :Motivo");
    db::Params prm = db::namedParams({{"Status", status}, {"Motivo", motivo.left(250)}, {"ID", p.IdDadosNfe}});
    auto mais = [&](const char *coluna, const char *nome, const QVariant &v) {
        sql += QStringLiteral(", %1 = :%2").arg(QString::fromUtf8(coluna), QString::fromUtf8(nome));
        prm.add(db::Param(QString::fromUtf8(nome))).setValue(v);
    };
    if (m.Muda)
        mais("StatusSEFAZ", "Sefaz", m.StatusSEFAZ.left(4));
    if (m.Protocolo)
        mais("Protocolo", "Protocolo", m.Protocolo->left(15));
    if (m.DataProtocolo)
        mais("DataProtocolo", "DataProtocolo", *m.DataProtocolo);
    if (!xml.isEmpty())
        mais("XML_Envio", "Xml", xml);
    if (m.LimparRecibo)
        sql += QStringLiteral(", Recibo = null");
    sql += QStringLiteral(" where ID_DadosNFE = :ID and StatusInterno in (%1)").arg(de);
    const std::optional<DenegacaoDoDocumento> denegacao = status == u"7" ? std::optional(envPrepararDenegacao(e, p)) : std::nullopt;
    QStringList avisos = res.Avisos + m.Avisos;
    db::TransactionGuard t(e);
    if (e.execute(sql, prm) != 1)
        throw EErro(QString::fromUtf8(kNotaMudouEmOutraEstacao));
    if (denegacao)
        envSeguirDenegacao(e, p, *denegacao, avisos);
    t.commit();
    if (arquivo && !arquivo->commit())
        avisos << QStringLiteral("A resposta foi registrada, mas o arquivo \"%1\" não pôde ser gravado: %2").arg(res.Arquivo, arquivo->failure());
    res.StatusInterno = status;
    res.StatusSEFAZ = m.Muda ? m.StatusSEFAZ : QString();
    res.Protocolo = m.Protocolo ? *m.Protocolo : reg.Protocolo;
    res.NotaDeFechamento = m.Nota;
    if (status == u"5" && res.Protocolo.trimmed().isEmpty())
        avisos << QString::fromUtf8(kAvisoSemProtocolo);
    res.Avisos = avisos;
}

ContextoDoServico envContextoDoRegistro(const PedidoDoPasso &p, const RegistroDoLote &reg)
{
    ContextoDoServico c = p.Contexto;
    c.Servico = SiglaDoServicoDaNota(reg.Contigencia, p.SiglaDaFilial, p.NFCe);
    c.Versao = QStringLiteral("4.00");
    c.Lote = LoteDoRegistro(p.IdDadosNfe);
    return c;
}

// The NFC-e's QR code: the component signs and adds the group, the picture goes on the
// document, and the text goes on without the signature, which the send makes again.
QString envComQrCode(db::Connection &e, ServicoNFe &s, const PedidoDoPasso &p, const ContextoDoServico &ctx, const QString &texto)
{
    PedidoNFCe q;
    q.Xml = texto;
    q.Certificado = ctx.Certificado;
    q.IdCSC = p.IdCSC;
    q.CSC = p.CSC;
    q.VersaoQR = QStringLiteral("2");
    q.UrlQRCode = p.PortalNFCeProducao + QStringLiteral("/portalnfce/sistema/qrcode.xhtml");
    const bool producao = PrimeiroValorDoXml(texto.toUtf8(), "tpAmb") == u"1";
    q.UrlConsulta = (producao ? p.PortalNFCeProducao : p.PortalNFCeHomologacao) + QStringLiteral("/portalnfce");
    q.TipoQR = QStringLiteral("1");
    const Resposta r = s.AssinarNFCe400(q);
    if (r.Xml.isEmpty())
        return texto;
    const QByteArray imagem = ImagemDoQrCode(r.UrlQRCode);
    const bool receber = p.Tabela.compare(QLatin1String("DOCPAG"), Qt::CaseInsensitive) != 0;
    e.execute(QStringLiteral("update %1 set QrCodeNFCe = :Imagem where NUMINT = :NUMINT").arg(receber ? u"DOCREC" : u"DOCPAG"),
              db::namedParams({{"Imagem", imagem}, {"NUMINT", p.NUMINT}}));
    const qsizetype assinatura = r.Xml.indexOf(QStringLiteral("<Signature"));
    return assinatura < 0 ? r.Xml : r.Xml.left(assinatura) + QStringLiteral("</NFe>");
}

QString envLiteral(const QString &s) { return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; }

}

ResultadoDoPasso EnviarNota(db::Connection &e, ServicoNFe &s, const PedidoDoPasso &p)
{
    const RegistroDoLote reg = envLerRegistro(e, p.IdDadosNfe);
    const int st = StatusComoInteiro(reg.Status);
    if (st != 1 && st != 3)
        throw EErro(QString::fromUtf8(kEnvioNaoPermitido));
    const ContextoDoServico ctx = envContextoDoRegistro(p, reg);
    // Taken before the call: a second desk finds it in processing and sends nothing.
    if (e.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '4' where ID_DadosNFE = :ID and StatusInterno = :Lido"),
                  db::namedParams({{"ID", p.IdDadosNfe}, {"Lido", reg.Status}})) != 1)
        throw EErro(QString::fromUtf8(kNotaMudouEmOutraEstacao));
    Resposta r;
    MudancaDoEnvio m;
    try {
        QString texto = reg.Xml;
        if (p.NFCe)
            texto = envComQrCode(e, s, p, ctx, texto);
        const ResultadoDaPreparacao preparada = s.PrepararXML(texto);
        r = s.EnviaNFSincrono(ctx, preparada.XmlPreparado.isEmpty() ? texto : preparada.XmlPreparado);
        m = envAplicarResposta(s, ctx, r, false, r.XmlAssinado, reg.Chave);
    } catch (...) {
        // Nothing was recorded: the record goes back to where it was.
        e.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = :Lido where ID_DadosNFE = :ID and StatusInterno = '4'"),
                  db::namedParams({{"ID", p.IdDadosNfe}, {"Lido", reg.Status}}));
        throw;
    }
    ResultadoDoPasso res;
    try {
        envGravar(e, p, reg, r.Mensagem, m, QStringLiteral("'4'"), res);
    } catch (const std::exception &erro) {
        // The authority has seen the note: it stays in processing, for the consultation to settle.
        throw EErro(QStringLiteral("A resposta da SEFAZ (%1) não pôde ser registrada: %2. A NF-e ficou \"Em processamento\"; "
                                   "use \"Consultar NFe\" para registrar a situação.")
                        .arg(r.Mensagem, QString::fromUtf8(erro.what())));
    }
    res.Painel << r.Mensagem;
    if (!m.MensagemDoProcesso.isEmpty())
        res.Painel << QString() << m.MensagemDoProcesso;
    if (!m.MensagemDaConsulta.isEmpty())
        res.Painel << QString() << m.MensagemDaConsulta;
    res.Painel << QString() << r.Retorno << r.Requisicao << QString() << m.Nota << QString();
    res.Log << r.Mensagem << QString() << r.Retorno << r.Requisicao << QString() << m.Nota << QString();
    return res;
}

ResultadoDoPasso BuscarResultado(db::Connection &e, ServicoNFe &s, const PedidoDoPasso &p)
{
    const RegistroDoLote reg = envLerRegistro(e, p.IdDadosNfe);
    if (StatusComoInteiro(reg.Status) >= 6)
        throw EErro(QString::fromUtf8(kBuscaNaoPermitida));
    const ContextoDoServico ctx = envContextoDoRegistro(p, reg);
    const Resposta r = s.BuscaNFe2G(ctx, reg.Xml, reg.Recibo);
    const MudancaDoEnvio m = envAplicarResposta(s, ctx, r, true, reg.Xml, reg.Chave);
    const QString motivo = m.MotivoDoProcesso.isEmpty() ? r.Mensagem : m.MotivoDoProcesso;
    ResultadoDoPasso res;
    envGravar(e, p, reg, motivo, m, envLiteral(reg.Status), res);
    res.Painel << motivo << QString() << r.Retorno << r.Requisicao << QString() << m.Nota << QString() << m.MensagemDaConsulta
               << m.RetornoDaConsulta << m.RequisicaoDaConsulta;
    res.Log = res.Painel;
    return res;
}

ResultadoDoPasso ConsultarNota(db::Connection &e, ServicoNFe &s, const PedidoDoPasso &p)
{
    const RegistroDoLote reg = envLerRegistro(e, p.IdDadosNfe);
    ContextoDoServico ctx = envContextoDoRegistro(p, reg);
    ctx.Versao = ctx.Servico == u"RS" || ctx.Servico == u"SVC-AN" ? QStringLiteral("3.10") : QStringLiteral("4.00");
    const Resposta r = s.ConsultaNF2G(ctx, reg.Chave);
    ResultadoDoPasso res;
    res.StatusInterno = reg.Status;
    res.Protocolo = reg.Protocolo;
    res.Painel << r.Mensagem << r.Retorno;
    res.Log = res.Painel;
    const bool semProtocolo = reg.Protocolo.isEmpty() || TextoNaoNumerico(reg.Protocolo);
    const bool autorizada = StatusComoInteiro(reg.Status) == 5;
    if (r.Codigo != codigo::Autorizado || !((semProtocolo && autorizada) || (!semProtocolo && !autorizada)))
        return res;
    const RetornoDoServico lido = LerRetornoDoServico(r.Retorno.toUtf8());
    if (!lido.TemProtocolo || lido.nProt.isEmpty())
        return res;
    if (e.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '5', Protocolo = :Protocolo, DataRecibo = :Data, Motivo = :Motivo, "
                                 "StatusSEFAZ = :Sefaz where ID_DadosNFE = :ID and StatusInterno = :Lido"),
                  db::namedParams({{"Protocolo", lido.nProt.left(15)},
                              {"Data", DataHoraDoProtocolo(lido.dhRecbto)},
                              {"Motivo", lido.xMotivoDoProtocolo.left(250)},
                              {"Sefaz", QString::number(lido.cStatDoProtocolo)},
                              {"ID", p.IdDadosNfe},
                              {"Lido", reg.Status}})) != 1)
        throw EErro(QString::fromUtf8(kNotaMudouEmOutraEstacao));
    res.StatusInterno = QStringLiteral("5");
    res.StatusSEFAZ = QString::number(lido.cStatDoProtocolo);
    res.Protocolo = lido.nProt;
    return res;
}

std::span<const FaixaDaResposta> TabelaDasRespostas() { return kTabelaDasRespostas; }
RegraDaResposta RegraDaRespostaDoEnvio(int cStat) { return envFaixa(cStat).Envio; }
RegraDaResposta RegraDaRespostaDaBusca(int cStat) { return envFaixa(cStat).Busca; }

QString SiglaDoServicoDaNota(const QString &contigencia, const QString &siglaDaFilial, bool nfce)
{
    const QString m = contigencia.trimmed();
    QString s = m == u"3" ? QStringLiteral("SCAN") : m == u"6" ? QStringLiteral("SVC-AN") : m == u"7" ? QStringLiteral("SVC-RS") : siglaDaFilial.trimmed();
    return nfce ? s.toLower() : s;
}

QDateTime DataHoraDoProtocolo(const QString &dh)
{
    const QDate dia = QDate::fromString(dh.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime hora = QTime::fromString(dh.mid(11, 8), QStringLiteral("HH:mm:ss"));
    return dia.isValid() && hora.isValid() ? QDateTime(dia, hora) : QDateTime();
}

QString TextoDoAutorizado(const QString &xml)
{
    QString t = xml;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    while (t.endsWith(u'\n'))
        t.chop(1);
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t.isEmpty() ? t : t + QStringLiteral("\r\n");
}

ResultadoDoPasso AssinarNota(db::Connection &e, ServicoNFe &s, const PedidoDoPasso &p, const QString &pastaDasAssinadas)
{
    const RegistroDoLote reg = envLerRegistro(e, p.IdDadosNfe);
    const Resposta r = s.Assinar(reg.Xml, QStringLiteral("infNFe"), p.Contexto.Certificado);
    ResultadoDoPasso res;
    res.StatusInterno = reg.Status;
    res.Painel << r.Mensagem << r.Xml;
    res.Log = res.Painel;
    if (r.Codigo != codigo::Assinado)
        return res;
    // The signed text goes in as it is: nothing inside a signature may be rewritten.
    const QByteArray lote = MontarLoteEnviNFe(p.IdDadosNfe, r.Xml.toUtf8());
    res.Arquivo = NomeDoArquivo(ArquivoDaNota::Assinatura, p.NFCe, pastaDasAssinadas, reg.Chave);
    os::AtomicFile arquivo(res.Arquivo);
    if (!arquivo.open() || arquivo.write(lote) != lote.size())
        throw EErro(QStringLiteral("O arquivo \"%1\" não pôde ser gravado: %2").arg(res.Arquivo, arquivo.failure()));
    if (e.execute(QStringLiteral("update LoteEnvioNFE set XML_Envio = :Xml, StatusInterno = '2' where ID_DadosNFE = :ID and StatusInterno = '1'"),
                  db::namedParams({{"Xml", QString::fromUtf8(lote)}, {"ID", p.IdDadosNfe}})) != 1)
        throw EErro(QString::fromUtf8(kNotaMudouEmOutraEstacao));
    if (!arquivo.commit())
        res.Avisos << QStringLiteral("A NF-e foi assinada, mas o arquivo \"%1\" não pôde ser gravado: %2").arg(res.Arquivo, arquivo.failure());
    res.StatusInterno = QStringLiteral("2");
    return res;
}

ResultadoDoPasso ValidarNota(db::Connection &e, ServicoNFe &s, const PedidoDoPasso &p)
{
    const RegistroDoLote reg = envLerRegistro(e, p.IdDadosNfe);
    ResultadoDoPasso res;
    res.StatusInterno = reg.Status;
    if (reg.Xml.trimmed().isEmpty()) {
        res.Painel << QStringLiteral("Documento XML para validação não informado");
        res.Log = res.Painel;
        return res;
    }
    const ResultadoDaValidacao v = s.ValidaXML(reg.Xml);
    if (v.Codigo == codigo::XmlValido) {
        if (e.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '3' where ID_DadosNFE = :ID and StatusInterno in ('2','3')"),
                      db::namedParams({{"ID", p.IdDadosNfe}})) != 1)
            throw EErro(QString::fromUtf8(kNotaMudouEmOutraEstacao));
        res.StatusInterno = QStringLiteral("3");
    }
    res.Painel << v.Mensagem + QStringLiteral("\n\n") + v.Erros.join(u'\n');
    res.Log = res.Painel;
    return res;
}

ResultadoDoCertificado LinhaDoCertificado(const Resposta &r)
{
    ResultadoDoCertificado c;
    if (r.Codigo > codigo::CertificadoMaximoSucesso) {
        c.Linha = QStringLiteral("Ocorreu uma falha no acesso ao repositório de certificados digitais");
        return c;
    }
    c.TrocaONome = true;
    c.Nome = r.Xml;
    c.Linha = r.Codigo == 5401 || r.Codigo == 5402 ? QStringLiteral("Certificado selecionado: ") + r.Xml
                                                   : QStringLiteral(" O Certificado: ") + r.Xml + QStringLiteral(" foi localizado no repósitorio de certificados! ");
    return c;
}

bool TextoNaoNumerico(const QString &texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return true;
    return false;
}

} // namespace nfe
