// The received documents' component: its tables (codes, manifestation kinds, the line layout),
// the key checked before any call, and every call against a stub on 127.0.0.1 with each
// request's schema, certificate and signature checked.
#include "AutoridadeDFe.h"
#include "dfe/servico/ServicoDFe.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/support/CertificadoDeTeste.h"

#include <gtest/gtest.h>

namespace {

using namespace testdfe;

// The PKCS#12 bytes and the password come from the same test holder, so they belong together; the
// certificate is read from them again at each call.
std::shared_ptr<const nfe::CertificadoDigital> Certificado()
{
    const auto &c = testsupport::CertificadoDoTitular();
    return nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha);
}
// The certificate's base64 text decoded to binary, the form handed to Problemas when the requests
// the stub received are checked at the end.
QByteArray Der() { return QByteArray::fromBase64(Certificado()->CertificadoBase64()); }

// The CNPJ is the one expected as the manifestation's author further down, not the supplier's. The
// bad CNPJ case repeats the other three values, so that nothing else can cause its refusal.
dfe::ContextoDFe Contexto() { return {2, QStringLiteral("12345678000191"), QStringLiteral("31"), {}}; }

TEST(ServicoDFe, CodigosEStatus)
{
    struct Caso {
        int cStat;
        dfe::SentidoDoCodigo sentido;
        const char *status;
    };
    // The table also fixes the fallback: 656 and 0 have no meaning of their own and give Outro
    // with "A". The status leaves "A" just for 653 and 654, so nothing found (137) and out of time
    // (596) keep it.
    const Caso casos[] = {
        {135, dfe::SentidoDoCodigo::EventoRegistrado, "A"},  {573, dfe::SentidoDoCodigo::EventoRegistrado, "A"},
        {138, dfe::SentidoDoCodigo::DocumentoEntregue, "A"}, {8000, dfe::SentidoDoCodigo::DocumentoEntregue, "A"},
        {137, dfe::SentidoDoCodigo::NadaEncontrado, "A"},    {596, dfe::SentidoDoCodigo::ForaDoPrazo, "A"},
        {653, dfe::SentidoDoCodigo::Cancelada, "C"},         {654, dfe::SentidoDoCodigo::Denegada, "D"},
        {656, dfe::SentidoDoCodigo::Outro, "A"},             {0, dfe::SentidoDoCodigo::Outro, "A"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(dfe::SentidoDe(c.cStat), c.sentido) << c.cStat;
        EXPECT_EQ(dfe::StatusDoCodigo(c.cStat).toStdString(), c.status) << c.cStat;
    }
    // Matches the eight cases above whose meaning is not Outro; a code added to the table changes
    // this count and needs a case of its own there.
    EXPECT_EQ(dfe::TabelaDosCodigos().size(), 8u);
    // Asserted because the next lines index the table. Its order matters: the calls further down
    // pass 1 for 210210 and 2 for 210220, one more than the index here.
    ASSERT_EQ(dfe::TiposDeManifestacao().size(), 2u);
    EXPECT_STREQ(dfe::TiposDeManifestacao()[0].Codigo, "210210");
    EXPECT_STREQ(dfe::TiposDeManifestacao()[1].Codigo, "210220");
    // Kinds count from 1, so 0 names none, and building the event throws instead of falling back
    // to another kind.
    EXPECT_THROW(dfe::MontarManifestacao(2, kFornecedor, Chave(kFornecedor, 1), 0, QStringLiteral("2026-03-05T10:00:00-03:00")), std::exception);
}

TEST(ServicoDFe, LinhaDaDistribuicao)
{
    // The layout is by position: fifteen digits of NSU at 0, a space at 15, the type in a field of
    // 35 from 16 and the XML from 52 to the end. The NSU 123 therefore gets twelve leading zeros.
    const dfe::LinhaDistribuida l{123, QStringLiteral("resNFe_v1.01.xsd"), "<resNFe><chNFe>1</chNFe></resNFe>"};
    const QString texto = dfe::MontarLinha(l);
    EXPECT_EQ(texto.mid(0, 15), QStringLiteral("000000000000123"));
    EXPECT_EQ(texto.at(15), u' ');
    // The type has 16 characters in a field of 35, so the padding is trimmed before comparing.
    EXPECT_EQ(texto.mid(16, 35).trimmed(), l.Tipo);
    EXPECT_EQ(texto.mid(52), QString::fromUtf8(l.Xml));
    const auto lida = dfe::LerLinha(texto);
    EXPECT_EQ(lida.NSU, 123);
    EXPECT_EQ(lida.Tipo, l.Tipo);
    EXPECT_EQ(lida.Xml, l.Xml);
    // an NSU that is no number, zero, or beyond 32 bits reads as 0
    for (const char *nsu : {"00000000000000x", "000000000000000", "000009999999999"})
        EXPECT_EQ(dfe::LerLinha(QString::fromLatin1(nsu) + texto.mid(15)).NSU, 0) << nsu;
}

TEST(ServicoDFe, ChaveRecusadaAntesDeQualquerChamada)
{
    AutoridadeDFe autoridade;
    const dfe::ServicoDFe servico(Certificado());
    QString errada = Chave(kFornecedor, 7);
    // Position 43 is the key's last digit. Adding one modulo 10 always gives another digit (9
    // becomes 0), so the length stays 44 and just the check digit is wrong.
    errada[43] = QChar(u'0' + (errada.at(43).unicode() - u'0' + 1) % 10);
    struct Caso {
        QString chave;
        const char *mensagem;
    };
    // Length is judged before content: 4 and 45 characters get the first message. The last key has
    // exactly 44 characters but ends in a letter, so it passes the length and is refused as
    // invalid.
    const Caso casos[] = {
        {QStringLiteral("3126"), "A Chave informada não possui 44 caracteres."},
        {Chave(kFornecedor, 7) + u'1', "A Chave informada não possui 44 caracteres."},
        {errada, "A Chave informada não é válida."},
        {QStringLiteral("3126031122233300018155001000000007110000007a"), "A Chave informada não é válida."},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(dfe::RecusaDaChave(c.chave).toStdString(), c.mensagem);
        const auto consulta = servico.ConsChNFe(Contexto(), c.chave);
        // A refusal is a result with its own code and Enviado false, not an exception, so callers
        // must look at the code.
        EXPECT_EQ(consulta.Codigo, dfe::codigo::RecusadoAntesDoEnvio);
        EXPECT_FALSE(consulta.Enviado);
        const auto evento = servico.EnviaManDest(Contexto(), c.chave, 1, QStringLiteral("2026-03-05T10:00:00-03:00"));
        EXPECT_EQ(evento.Codigo, dfe::codigo::RecusadoAntesDoEnvio);
        EXPECT_EQ(evento.Mensagem.toStdString(), c.mensagem);
    }
    // An empty text means the key is accepted; this is the same key that failed above with its
    // last digit changed.
    EXPECT_TRUE(dfe::RecusaDaChave(Chave(kFornecedor, 7)).isEmpty());
    // no certificate, a CNPJ that is not one, an NSU that is no number
    EXPECT_EQ(dfe::ServicoDFe().DistNSU(Contexto(), QStringLiteral("0")).Codigo, dfe::codigo::RecusadoAntesDoEnvio);
    EXPECT_EQ(servico.DistNSU({2, QStringLiteral("1234"), QStringLiteral("31"), {}}, QStringLiteral("0")).Codigo, dfe::codigo::RecusadoAntesDoEnvio);
    EXPECT_EQ(servico.DistNSU(Contexto(), QStringLiteral("12a")).Codigo, dfe::codigo::RecusadoAntesDoEnvio);
    // An empty NSU is refused too, and is not taken as zero.
    EXPECT_EQ(servico.ConsNSU(Contexto(), QStringLiteral("")).Codigo, dfe::codigo::RecusadoAntesDoEnvio);
    // The stub was listening all along and recorded nothing, which proves that the refusals above
    // came before any request.
    EXPECT_EQ(autoridade.Chamados(), std::vector<std::string>{});
}

TEST(ServicoDFe, ChamadasContraOServico)
{
    AutoridadeDFe autoridade;
    const dfe::ServicoDFe servico(Certificado());
    const QString chave = Chave(kFornecedor, 11);
    // The ampersand in the name has to be escaped in the XML, so the byte comparison and the
    // schema check below also cover escaped text.
    const QByteArray resumo = Resumo(chave, kFornecedor, QStringLiteral("Fornecedor & Filhos"), QStringLiteral("1500.25"));
    autoridade.Distribuicao(RetDistribuicao(138, QStringLiteral("41"), {{40, "resNFe_v1.01.xsd", resumo}, {41, "resEvento_v1.01.xsd", "<resEvento/>"}}));
    // Just this key is given a code; the key numbered 12 has none and shows the stub's ordinary
    // answer, a document found.
    autoridade.CodigoDaChave(chave, 653);

    const auto dist = servico.DistNSU(Contexto(), QStringLiteral("39"));
    EXPECT_EQ(dist.Codigo, 138) << dist.Mensagem.toStdString();
    EXPECT_TRUE(dist.Enviado);
    EXPECT_EQ(dist.ultNSU, QStringLiteral("000000000000041"));
    ASSERT_EQ(dist.Documentos.size(), 2u);
    EXPECT_EQ(dist.Documentos[0].NSU, 40);
    EXPECT_EQ(dist.Documentos[0].Tipo, QStringLiteral("resNFe_v1.01.xsd"));
    EXPECT_EQ(dist.Documentos[0].Xml, resumo); // unpacked byte for byte
    EXPECT_TRUE(nfe::ValidarContraEsquema(dist.Documentos[0].Xml, QStringLiteral("resNFe_v1.01.xsd")).isEmpty());
    // The caller's "39" is padded to fifteen digits in the request.
    EXPECT_TRUE(dist.Requisicao.contains("<ultNSU>000000000000039</ultNSU>"));

    EXPECT_EQ(servico.ConsChNFe(Contexto(), chave).Codigo, dfe::codigo::Cancelada);
    EXPECT_EQ(servico.ConsChNFe(Contexto(), Chave(kFornecedor, 12)).Codigo, dfe::codigo::DocumentoLocalizado);
    // The distribution prepared above does not feed this call: NSU 40 was delivered by DistNSU,
    // yet asking for it alone answers 137.
    EXPECT_EQ(servico.ConsNSU(Contexto(), QStringLiteral("40")).Codigo, 137);

    // the manifestation: registered, already registered, refused
    for (const int cStat : {135, 573, 650}) {
        autoridade.CodigoDoEvento(cStat);
        const auto r = servico.EnviaManDest(Contexto(), chave, cStat == 650 ? 2 : 1, QStringLiteral("2026-03-05T10:00:00-03:00"));
        EXPECT_EQ(r.Codigo, cStat) << r.Mensagem.toStdString();
        EXPECT_TRUE(r.Enviado);
        // 573, already registered, counts as success just like 135, so sending a manifestation
        // again is harmless to the caller; 650 does not.
        EXPECT_EQ(dfe::SentidoDe(r.Codigo) == dfe::SentidoDoCodigo::EventoRegistrado, cStat != 650);
        EXPECT_EQ(r.Protocolo, QStringLiteral("891260000000123"));
        EXPECT_TRUE(r.Requisicao.contains(cStat == 650 ? "<tpEvento>210220</tpEvento>" : "<tpEvento>210210</tpEvento>"));
        EXPECT_TRUE(r.Requisicao.contains("<CNPJ>12345678000191</CNPJ>")); // the branch is the author
    }
    // The sequence proves one request per call, in the order made: one distribution, two keys, one
    // NSU and three events.
    EXPECT_EQ(autoridade.Chamados(), (std::vector<std::string>{"distNSU", "consChNFe", "consChNFe", "consNSU", "evento", "evento", "evento"}));
    EXPECT_EQ(autoridade.Problemas(Der()), std::vector<std::string>{});
}

TEST(ServicoDFe, RespostaForaDoEsquemaNaoELida)
{
    AutoridadeDFe autoridade;
    const dfe::ServicoDFe servico(Certificado());
    // a docZip with a key the schema refuses as NSU; and a reply that is no distribution
    autoridade.Distribuicao("<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb><verAplic>1</verAplic>"
                            "<cStat>138</cStat><xMotivo>x</xMotivo><dhResp>2026-03-05T11:00:00-03:00</dhResp><ultNSU>12</ultNSU>"
                            "<maxNSU>000000000000012</maxNSU></retDistDFeInt>");
    const auto r = servico.DistNSU(Contexto(), QStringLiteral("0"));
    // The reply is well formed and carries 138, but its ultNSU has two digits where maxNSU has
    // fifteen. The whole reply is refused, so the caller gets the unreadable code and not 138.
    EXPECT_EQ(r.Codigo, dfe::codigo::RespostaIlegivel);
    EXPECT_TRUE(r.Documentos.empty());
}

} // namespace
