// The kinds the layout 2.00 text treats apart, resolved through the editor's table of kinds: the
// stored text in any case or accents, the list's own two kinds, and a name no editor writes.
#include "nfe/v2/TiposNfeV2.h"

#include <gtest/gtest.h>

namespace testes_tipos_nfe_v2 {

using nfe::v2::FonteDasReferenciasV2;
using F = FonteDasReferenciasV2;

TEST(TiposNfeV2, CadaTipoComoOTextoOTrata)
{
    struct Caso {
        const char *Tabela;
        const char16_t *Tipo;
        bool Estornado;
        const char *Cfop;
        int Kind;
        // tpNF "1", finNFe "2", complementary note, value complement, vNF "0.00", transfer, billing
        const char *Marcas;
        F Fonte;
    };
    const Caso casos[] = {
        {"DOCREC", u"Venda", false, "5102", 14, "S.....B", F::Saidas},
        {"DOCREC", u"Retorno", false, "", 18, ".......", F::Saidas},
        {"DOCREC", u"RETORNO", false, "", 18, ".......", F::Saidas},
        {"DOCREC", u"Nota complementar", false, "", 26, "SCN.Z.B", F::Complementada},
        // the capital C the statements write is the same kind
        {"DOCREC", u"Nota Complementar", false, "", 26, "SCN.Z.B", F::Complementada},
        {"DOCREC", u"Simples Faturamento", true, "5102", 30, "SC.V..B", F::Saidas},
        {"DOCREC", u"Simples faturamento", false, "5102", 30, "S.....B", F::Saidas},
        {"DOCREC", u"Simples faturamento", false, "5929", 30, "S.....B", F::CuponsFiscais},
        // both hold: the value complement wins, as in the list
        {"DOCREC", u"Simples faturamento", true, "5929", 30, "SC.V..B", F::Saidas},
        {"DOCREC", u"Nota complementar de valor", false, "", 30, "SC.V..B", F::Saidas},
        {"DOCREC", u"NF vinculada a ECF", false, "", 30, "S.....B", F::CuponsFiscais},
        // the list's own kinds are its exact texts
        {"DOCREC", u"nota complementar de valor", false, "", -1, "S.....B", F::Saidas},
        {"DOCREC", u"Devolução", false, "", 20, "S.....B", F::Devolvidas},
        {"DOCREC", u"Devolucao", false, "", 20, "S.....B", F::Devolvidas},
        {"DOCREC", u"Simples remessa", false, "", 28, "S.....B", F::SimplesRemessa},
        {"DOCREC", u"Transferência", false, "", 15, "S....TB", F::Saidas},
        {"DOCREC", u"Venda só fiscal", false, "", 24, "S.....B", F::Saidas},
        {"DOCREC", u"Saída só fiscal", false, "", -1, "S.....B", F::Saidas},
        {"DOCREC", u"", false, "", -1, "S.....B", F::Saidas},
        {"docrec", u"Retorno", false, "", 18, ".......", F::Saidas},
        {"DOCPAG", u"Entrada", false, "", 7, ".......", F::Nenhuma},
        {"DOCPAG", u"Nota complementar", false, "", 23, ".C.....", F::Nenhuma},
        {"DOCPAG", u"Entrada só fiscal", false, "", 22, ".C.....", F::Nenhuma},
        {"DOCPAG", u"Simples remessa", false, "1604", 28, "....Z..", F::Nenhuma},
        {"DOCPAG", u"Simples Remessa", false, " 1604 ", 28, "....Z..", F::Nenhuma},
        {"DOCPAG", u"Simples remessa", false, "1102", 28, ".......", F::Nenhuma},
        // a receivable kind on the payable side is none of the text's
        {"DOCPAG", u"Retorno", false, "", -1, ".......", F::Nenhuma},
        {"DOCPAG", u"Transferência", false, "", -1, ".......", F::Nenhuma},
        {"DOCPAG", u"Nota complementar de valor", true, "", -1, ".......", F::Nenhuma},
    };
    for (const Caso &c : casos) {
        const QString tipo = QString::fromUtf16(c.Tipo);
        SCOPED_TRACE(std::string(c.Tabela) + " " + tipo.toStdString() + " " + c.Cfop);
        const nfe::v2::TipoNaNfeV2 t = nfe::v2::TipoNaNfeV2De(QString::fromLatin1(c.Tabela), tipo, c.Estornado, QString::fromLatin1(c.Cfop));
        QString marcas;
        marcas += t.Saida ? u'S' : u'.';
        marcas += t.Complementar ? u'C' : u'.';
        marcas += t.NotaComplementar ? u'N' : u'.';
        marcas += t.ComplementoDeValor ? u'V' : u'.';
        marcas += t.TotalZero ? u'Z' : u'.';
        marcas += t.Transferencia ? u'T' : u'.';
        marcas += t.Cobranca ? u'B' : u'.';
        EXPECT_EQ(t.Tipo, c.Kind);
        EXPECT_EQ(marcas, QString::fromLatin1(c.Marcas));
        EXPECT_EQ(static_cast<int>(t.Fonte), static_cast<int>(c.Fonte));
    }
    EXPECT_EQ(nfe::v2::TipoDoEditorV2(true, QStringLiteral("ordem de produção")), 31);
    EXPECT_EQ(nfe::v2::TipoDoEditorV2(false, QStringLiteral("Ordem de produção")), -1);
    EXPECT_EQ(nfe::v2::TipoDoEditorV2(true, QStringLiteral("  ")), -1);
}

} // namespace testes_tipos_nfe_v2
