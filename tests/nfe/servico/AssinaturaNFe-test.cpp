// The branch's certificate, the signature of an invoice and its sending batch: the batch byte for
// byte, the signature verifying and valid against the schemas, any altered byte failing.
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/ServicoNFe.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "nfe/xml/EsquemasNfe.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The root comes from the environment, so the tests do not depend on the directory they run from.
// With the variable unset the path starts at "/" and the golden files are not found there.
QString Fonte(const QString &caminho) { return qEnvironmentVariable("TESSELA_SOURCE_DIR") + u'/' + caminho; }

// A file that does not open reads as empty bytes, the same as an empty file, so a caller that
// needs content has to check for it.
QByteArray Ler(const QString &caminho)
{
    QFile f(Fonte(caminho));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An invoice the builder wrote (the builder's own golden file, valid against the schemas).
QByteArray NotaDoConstrutor() { return Ler(QStringLiteral("tests/nfe/xml/golden/venda-duas-linhas.xml")); }

// Opens the run's PKCS#12 again at each call, so no test shares a certificate object with another.
std::shared_ptr<const nfe::CertificadoDigital> Certificado()
{
    const auto &t = testsupport::CertificadoDoTitular();
    return nfe::CertificadoDigital::DoPkcs12(t.Pkcs12, t.Senha);
}

// The batch with what changes with the key made for the run in place holders.
QByteArray SemOQueVariaComAChave(QByteArray lote)
{
    // The certificate is known and replaced literally; the signature value is not, so it is
    // matched by its tags. The DigestValue stays, since it depends on the invoice and not on the
    // key, and the golden file therefore pins it too.
    lote.replace(testsupport::CertificadoDoTitular().CertificadoBase64, "@@CERTIFICADO@@");
    static const QRegularExpression valor(QStringLiteral("<SignatureValue>[^<]*</SignatureValue>"));
    return QString::fromUtf8(lote).replace(valor, QStringLiteral("<SignatureValue>@@ASSINATURA@@</SignatureValue>")).toUtf8();
}

TEST(AssinaturaNFe, OLoteDoRegistro12ByteAByte_AssinaturaVerificaEValidaNosEsquemas)
{
    const QByteArray nota = NotaDoConstrutor();
    // Without this, a golden file that was not found would reach the signing as empty bytes and
    // fail far from its cause.
    ASSERT_FALSE(nota.isEmpty());
    const QByteArray assinada = nfe::AssinarXml(nota, QStringLiteral("infNFe"), *Certificado());

    // Not one byte of the invoice changes: the signature goes in before "</NFe>".
    const qsizetype fim = nota.lastIndexOf("</NFe>");
    // What precedes "</NFe>" and what follows from it are checked apart, which leaves the
    // signature as the only insertion allowed.
    EXPECT_EQ(assinada.left(fim), nota.left(fim));
    EXPECT_TRUE(assinada.endsWith(nota.mid(fim)));

    const QByteArray lote = nfe::MontarLoteEnviNFe(12, assinada);
    EXPECT_TRUE(lote.contains("<idLote>000000000000012</idLote>"));
    const QString esperado = QStringLiteral("tests/nfe/servico/golden/lote-12.xml");
    // Setting this variable rewrites the golden file from the current batch. The file object
    // closes at the end of the block, before Ler reads it back, so in that run the comparison
    // below meets what was just written.
    if (qEnvironmentVariableIsSet("TESSELA_GRAVAR_ESPERADOS")) {
        QFile f(Fonte(esperado));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(SemOQueVariaComAChave(lote));
    }
    EXPECT_EQ(SemOQueVariaComAChave(lote), Ler(esperado));

    // Verified inside the batch and not only on the signed invoice: wrapping it in enviNFe must
    // leave the signed bytes as they were.
    const auto v = nfe::VerificarAssinaturaXml(lote);
    EXPECT_TRUE(v.Valida) << v.Motivo.toStdString();
    EXPECT_EQ(v.CertificadoBase64, testsupport::CertificadoDoTitular().CertificadoBase64);
    // An empty list means the schema raised no message. The batch names its own schema, the lone
    // invoice uses the default one.
    EXPECT_EQ(nfe::ValidarContraEsquema(lote, QStringLiteral("enviNFe_v4.00.xsd")), QStringList());
    EXPECT_EQ(nfe::ValidarContraEsquema(assinada), QStringList());
}

TEST(AssinaturaNFe, UmByteAlteradoNoGrupoAssinadoOuNaAssinaturaFalhaAVerificacao)
{
    const QByteArray assinada = nfe::AssinarXml(NotaDoConstrutor(), QStringLiteral("infNFe"), *Certificado());
    // 16 and 13 are the lengths of the opening tags, so each piece is the first ten characters of
    // the content, enough to find it again in the loop.
    const QByteArray valor = assinada.mid(assinada.indexOf("<SignatureValue>") + 16, 10);
    const QByteArray digest = assinada.mid(assinada.indexOf("<DigestValue>") + 13, 10);
    // Changes only the first character, A to B or anything else to A, so the text keeps its length
    // and stays in the Base64 alphabet.
    auto trocado = [](QByteArray s) {
        s[0] = s[0] == 'A' ? 'B' : 'A';
        return s;
    };
    // Each case changes the first occurrence of its text. "<vProd>1" puts a digit before the
    // amount, so 10.00 would read 110.00; the last case makes the reference name an Id the invoice
    // does not have.
    struct Caso {
        const char *nome;
        QByteArray de, para;
    } casos[] = {
        {"um valor do item", "<vProd>", "<vProd>1"},
        {"o nome do destinatário", "<xNome>", "<xNome>X"},
        {"o valor da assinatura", valor, trocado(valor)},
        {"o resumo do grupo", digest, trocado(digest)},
        {"a referência para outro grupo", "URI=\"#NFe", "URI=\"#NFx"},
    };
    // The untouched invoice must verify first, otherwise the failures expected below would prove
    // nothing.
    ASSERT_TRUE(nfe::VerificarAssinaturaXml(assinada).Valida);
    for (const Caso &c : casos) {
        QByteArray alterada = assinada;
        const qsizetype i = alterada.indexOf(c.de);
        // A text that is not found would leave nothing altered, so the position is checked before
        // it is used.
        ASSERT_GE(i, 0) << c.nome;
        alterada.replace(i, c.de.size(), c.para);
        EXPECT_FALSE(nfe::VerificarAssinaturaXml(alterada).Valida) << c.nome;
    }
    EXPECT_FALSE(nfe::VerificarAssinaturaXml(NotaDoConstrutor()).Valida) << "sem assinatura";
}

TEST(AssinaturaNFe, UmECNoTextoFicaComoOConstrutorEscreveuDentroDoLote)
{
    // An "&" of a description stays escaped as the builder wrote it: nothing signed is rewritten.
    QByteArray nota = NotaDoConstrutor();
    // 7 is the length of "<xProd>", so the text goes right at the start of the first description,
    // before signing.
    const qsizetype i = nota.indexOf("<xProd>") + 7;
    nota.insert(i, "Parafusos &amp; porcas ");
    const QByteArray lote = nfe::MontarLoteEnviNFe(12, nfe::AssinarXml(nota, QStringLiteral("infNFe"), *Certificado()));
    EXPECT_TRUE(lote.contains("<xProd>Parafusos &amp; porcas "));
    EXPECT_TRUE(nfe::VerificarAssinaturaXml(lote).Valida);
}

TEST(AssinaturaNFe, OCertificadoAbreComASenhaENuncaADizNaRecusa)
{
    const auto &t = testsupport::CertificadoDoTitular();
    const auto c = nfe::CertificadoDigital::DoPkcs12(t.Pkcs12, t.Senha);
    EXPECT_EQ(c->Titular(), t.Titular);
    EXPECT_EQ(c->CertificadoBase64(), t.CertificadoBase64);

    // Unusual enough that finding it in the message could only mean the password leaked there.
    const QString errada = QStringLiteral("senha-errada-123");
    try {
        // A try block instead of EXPECT_THROW because the message matters: it must name the file
        // given as third argument and leave the password out.
        nfe::CertificadoDigital::DoPkcs12(t.Pkcs12, errada, QStringLiteral("filial01.pfx"));
        ADD_FAILURE() << "abriu com a senha errada";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().contains(u"filial01.pfx")) << e.Mensagem().toStdString();
        EXPECT_FALSE(e.Mensagem().contains(errada));
    }
    EXPECT_THROW(nfe::CertificadoDigital::DoArquivo(QStringLiteral("/nao/existe.pfx"), t.Senha), EErro);
    EXPECT_THROW(nfe::CertificadoDigital::DoPkcs12("nada", t.Senha), EErro);

    // The component names the certificate it holds, and signs only with one.
    auto servico = nfe::CriarServicoNFeReal();
    // Before DefinirCertificado both calls answer with a code and do not throw. The order matters,
    // as the same service is used again once it holds the certificate.
    EXPECT_EQ(servico->PegaNomeCertificado({}).Codigo, nfe::codigo::FalhaNoCertificado);
    EXPECT_EQ(servico->Assinar(QString::fromUtf8(NotaDoConstrutor()), QStringLiteral("infNFe"), {}).Codigo, nfe::codigo::FalhaNoCertificado);
    servico->DefinirCertificado(c);
    const auto nome = servico->PegaNomeCertificado({});
    EXPECT_EQ(nome.Codigo, nfe::codigo::CertificadoSelecionado);
    EXPECT_EQ(nome.Xml, t.Titular);
    const auto assinada = servico->Assinar(QString::fromUtf8(NotaDoConstrutor()), QStringLiteral("infNFe"), {});
    EXPECT_EQ(assinada.Codigo, nfe::codigo::Assinado);
    EXPECT_TRUE(nfe::VerificarAssinaturaXml(assinada.Xml.toUtf8()).Valida);
    // The certificate is set by now, so the code changes to the signing failure: a group without
    // an Id gives the signature nothing to refer to.
    EXPECT_EQ(servico->Assinar(QStringLiteral("<NFe><infNFe>sem id</infNFe></NFe>"), QStringLiteral("infNFe"), {}).Codigo,
              nfe::codigo::FalhaNaAssinatura);
}

}

namespace {

TEST(AssinaturaNFe, OsGruposDeEventoEInutilizacaoSeAssinamDentroDoSeuPai)
{
    // The events and the disablement sign their own group the same way, their Signature placed
    // inside the group's parent, after the group.
    const struct {
        const char *grupo;
        QByteArray xml;
        QByteArray antesDaAssinatura;
    } casos[] = {
        {"infEvento",
         "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"
         "<evento versao=\"1.00\"><infEvento Id=\"ID1101113525031234567800019155001000000120100001001701\"><cOrgao>35</cOrgao>"
         "</infEvento></evento></envEvento>",
         "</infEvento>"},
        {"infInut",
         "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"ID35261234567800019155001000000010000000012\">"
         "<tpAmb>2</tpAmb></infInut></inutNFe>",
         "</infInut>"},
    };
    for (const auto &c : casos) {
        const QByteArray assinado = nfe::AssinarXml(c.xml, QString::fromLatin1(c.grupo), *Certificado());
        // The group's closing tag must be followed at once by Signature, which puts it before the
        // parent closes.
        EXPECT_TRUE(assinado.contains(c.antesDaAssinatura + "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")) << c.grupo;
        EXPECT_TRUE(assinado.startsWith(c.xml.left(c.xml.indexOf(c.antesDaAssinatura)))) << c.grupo;
        EXPECT_TRUE(nfe::VerificarAssinaturaXml(assinado).Valida) << c.grupo;
        QByteArray alterado = assinado;
        // Each document holds only one of these two texts, so one replacement acts per case:
        // cOrgao in the event, tpAmb in the disablement.
        alterado.replace("<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>").replace("<cOrgao>35</cOrgao>", "<cOrgao>91</cOrgao>");
        EXPECT_FALSE(nfe::VerificarAssinaturaXml(alterado).Valida) << c.grupo;
    }
}

}
