// The one NF-e reader: a signed 4.00 procNFe with the ICMS groups 00, 10, 20, 60 and 70, ST,
// freight, insurance, discount and three instalments read to a table; a changed byte, a note
// without signature and a text that is no NF-e refused before anything is read.
#include "AutoridadeDFe.h"
#include "dfe/leitura/LeituraNFe.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/support/CertificadoDeTeste.h"

#include <QStringConverter>
#include <gtest/gtest.h>

namespace {

using namespace testdfe;

TEST(LeituraNFe, ProcNFeLidoInteiro)
{
    // The fixture is checked against the procNFe schema first; an empty list means no schema
    // errors, so a failure further down points at the reader and not at a malformed test note.
    EXPECT_EQ(nfe::ValidarContraEsquema(NFeAssinada(), QStringLiteral("procNFe_v4.00.xsd")), QStringList());
    const auto r = dfe::LerNFe(NFeAssinada());
    // A refused note carries its reason in Recusa, printed here, and the test stops because every
    // field below would then be meaningless.
    ASSERT_TRUE(r.Lida) << r.Recusa.toStdString();
    const dfe::NotaLida &n = r.Nota;
    EXPECT_EQ(n.Chave, Chave(kFornecedor, 4321));
    EXPECT_EQ(n.Numero, QStringLiteral("4321"));
    EXPECT_EQ(n.Serie, QStringLiteral("1"));
    EXPECT_EQ(n.Modelo, QStringLiteral("55"));
    EXPECT_EQ(n.Emissao, QDate(2026, 3, 4));
    EXPECT_EQ(n.Emitente.Nome, QStringLiteral("Fornecedor & Filhos Ltda"));
    EXPECT_EQ(n.Emitente.CNPJ, kFornecedor);
    EXPECT_EQ(n.Emitente.CodigoMunicipio, QStringLiteral("3106200"));
    EXPECT_EQ(n.CNPJDestinatario, QStringLiteral("12345678000191"));
    EXPECT_EQ(n.Protocolo, QStringLiteral("131260000004321"));
    EXPECT_EQ(dfe::DescricaoDaFinalidade(n.Finalidade), QStringLiteral("Normal"));

    struct Esperado {
        const char *grupo, *cst, *vICMSST, *vICMS;
    };
    // One row per item, in document order. The layout of groups 00, 20 and 60 has no vICMSST, and
    // 60 has no vICMS either, so their 0.00 shows that an absent amount must read as zero and not
    // as a refusal.
    const Esperado esperados[] = {
        {"ICMS00", "00", "0.00", "18.00"}, {"ICMS10", "10", "5.40", "18.00"}, {"ICMS20", "20", "0.00", "18.00"},
        {"ICMS60", "60", "0.00", "0.00"},  {"ICMS70", "70", "7.20", "18.00"},
    };
    // A fatal check, since the loop uses the item index on the fixed table and a sixth item would
    // read past its end.
    ASSERT_EQ(n.Itens.size(), std::size(esperados));
    for (std::size_t i = 0; i < n.Itens.size(); ++i) {
        const auto &it = n.Itens[i];
        EXPECT_EQ(it.Numero, int(i) + 1);
        EXPECT_EQ(it.Icms.Grupo.toStdString(), esperados[i].grupo);
        EXPECT_EQ(it.Icms.CST.toStdString(), esperados[i].cst);
        EXPECT_EQ(it.Icms.vICMSST.Texto(2).toStdString(), esperados[i].vICMSST) << i;
        EXPECT_EQ(it.Icms.vICMS.Texto(2).toStdString(), esperados[i].vICMS) << i;
        EXPECT_EQ(it.Frete.Texto(2), QStringLiteral("3.00"));
        EXPECT_EQ(it.Seguro.Texto(2), QStringLiteral("1.50"));
        EXPECT_EQ(it.Desconto.Texto(2), QStringLiteral("2.00"));
        EXPECT_EQ(it.vIPI.Texto(2), QStringLiteral("5.00"));
        EXPECT_EQ(it.Quantidade.Texto(4), QStringLiteral("2.0000"));
    }
    // The name holds an escaped ampersand and a non-ASCII letter, so it must come out with the
    // entity resolved and the UTF-8 decoded.
    EXPECT_EQ(n.Itens[0].Descricao, QStringLiteral("Peça & 1"));
    // The totals agree with the five items: ST 5.40 + 7.20 = 12.60, freight 5 × 3.00 = 15.00,
    // insurance 5 × 1.50 = 7.50, discount 5 × 2.00 = 10.00.
    EXPECT_EQ(n.Totais.vNF.Texto(2), QStringLiteral("550.10"));
    EXPECT_EQ(n.Totais.vST.Texto(2), QStringLiteral("12.60"));
    EXPECT_EQ(n.Totais.vFrete.Texto(2), QStringLiteral("15.00"));
    EXPECT_EQ(n.Totais.vSeg.Texto(2), QStringLiteral("7.50"));
    EXPECT_EQ(n.Totais.vDesc.Texto(2), QStringLiteral("10.00"));
    EXPECT_EQ(n.Totais.vOutro.Texto(2), QStringLiteral("0.00"));
    ASSERT_EQ(n.Parcelas.size(), 3u);
    EXPECT_EQ(n.Parcelas[0].Numero, QStringLiteral("001"));
    EXPECT_EQ(n.Parcelas[2].Vencimento, QDate(2026, 6, 4));
    // The instalments must add up to vNF exactly. 550.10 does not divide by three in whole cents
    // (3 × 183.36 = 550.08), so they cannot all be equal, and a reader that rounded or repeated
    // one would miss the total.
    EXPECT_EQ((n.Parcelas[0].Valor + n.Parcelas[1].Valor + n.Parcelas[2].Valor).Texto(2), QStringLiteral("550.10"));
}

// The same signed note saved in another encoding is the same note: read whole, its signature
// verified over the text, not over the bytes.
TEST(LeituraNFe, NotaEmOutraCodificacaoLidaIgual)
{
    const QString texto = QString::fromUtf8(NFeAssinada());
    ASSERT_TRUE(texto.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    // Works on a copy because replace changes the string in place and each case starts from the
    // same text. The declaration can change without breaking the signature, which covers the
    // infNFe element and not the XML prologue.
    const auto declarada = [&texto](const char *nome) {
        return QString(texto).replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"%1\"").arg(QLatin1String(nome)));
    };
    // Both UTF-16 cases declare plain "UTF-16", so only the byte order mark tells them apart.
    // toLatin1 serves for windows-1252 because the two differ only in 0x80 to 0x9F; "ç" is 0xE7 in
    // both.
    const struct {
        const char *nome;
        QByteArray bytes;
    } casos[] = {
        {"UTF-16LE", QStringEncoder(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom)(declarada("UTF-16"))},
        {"UTF-16BE", QStringEncoder(QStringConverter::Utf16BE, QStringEncoder::Flag::WriteBom)(declarada("UTF-16"))},
        {"windows-1252", declarada("windows-1252").toLatin1()},
    };
    for (const auto &c : casos) {
        const auto r = dfe::LerNFe(c.bytes);
        ASSERT_TRUE(r.Lida) << c.nome << ": " << r.Recusa.toStdString();
        EXPECT_EQ(r.Nota.Chave, Chave(kFornecedor, 4321)) << c.nome;
        ASSERT_EQ(r.Nota.Itens.size(), 5u) << c.nome;
        EXPECT_EQ(r.Nota.Itens[0].Descricao, QStringLiteral("Peça & 1")) << c.nome;
        EXPECT_EQ(r.Nota.Emitente.Nome, QStringLiteral("Fornecedor & Filhos Ltda")) << c.nome;
    }
}

TEST(LeituraNFe, RecusadaAntesDeLer)
{
    const QByteArray boa = NFeAssinada();
    QByteArray mudada = boa;
    // One digit inside the signed content changes and the XML stays well formed, so only the
    // signature check can refuse it. Were the text not found, the note would stay intact, be read,
    // and fail the test.
    mudada.replace("<vDup>183.36</vDup>", "<vDup>183.96</vDup>");
    QByteArray semAssinatura = boa;
    // Cuts from the first "<Signature", the outer opening tag, through the end of its closing tag;
    // 12 is the length of "</Signature>".
    semAssinatura.remove(semAssinatura.indexOf("<Signature"), semAssinatura.indexOf("</Signature>") + 12 - semAssinatura.indexOf("<Signature"));
    struct Caso {
        QByteArray xml;
        const char *inicio;
    };
    // Well-formed XML of another kind and plain text get the same refusal. Only the start of each
    // message is compared, leaving room for detail after it.
    const Caso casos[] = {
        {mudada, "A assinatura da NF-e não confere"},
        {semAssinatura, "A NF-e não está assinada."},
        {"<resNFe><chNFe>1</chNFe></resNFe>", "O arquivo não contém uma NF-e."},
        {"isto não é XML", "O arquivo não contém uma NF-e."},
    };
    for (const Caso &c : casos) {
        const auto r = dfe::LerNFe(c.xml);
        EXPECT_FALSE(r.Lida);
        EXPECT_TRUE(r.Recusa.startsWith(QString::fromUtf8(c.inicio))) << r.Recusa.toStdString();
        // A refusal must not hand over a partly filled note.
        EXPECT_TRUE(r.Nota.Itens.empty());
    }
    // the finNFe purposes
    struct Fin {
        const char *codigo, *descricao;
    };
    // An empty code falls back to "Normal", the same as code 1.
    for (const Fin &f : {Fin{"1", "Normal"}, Fin{"2", "Complementar"}, Fin{"3", "Ajuste"}, Fin{"4", "Devolução"}, Fin{"", "Normal"}})
        EXPECT_EQ(dfe::DescricaoDaFinalidade(QString::fromLatin1(f.codigo)).toStdString(), f.descricao);
    // The empty code is a fallback only, so the list holds just the four real purposes.
    EXPECT_EQ(dfe::FinalidadesDaNFe().size(), 4u);
}

} // namespace
