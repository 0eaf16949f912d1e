// The price-collection forms over a real company: one per supplier invited to a map, its items
// with what the supplier has of each and the line's total, and its documents in their masks.
#include "CM/mapas/ColetaEmissao.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "support/ModuloConectado.h"

namespace {

// Checks the emission of price-collection forms from the text masks up to the finished report. The
// masks are tested on plain strings; the forms need two maps and two suppliers in the database.
// The test runs the preview's preparation steps itself, walks suppliers and their items as the
// report would, and then looks for a printed object in the report's bands.
TEST(DocumentosDaColeta, EmSuasMascaras)
{
    // Fourteen digits take the CNPJ mask and eleven the CPF mask, after outer blanks are dropped;
    // the four digits and the empty text come back unchanged.
    struct {
        const char *documento, *impresso;
    } casos[] = {
        {"12345678000195", "12.345.678/0001-95"},
        {" 12345678909 ", "123.456.789-09"},
        {"1234", "1234"},
        {"", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(cm::FormatarDocumentoDaColeta(QString::fromUtf8(c.documento)), QString::fromUtf8(c.impresso)) << c.documento;
    EXPECT_EQ(cm::FormatarCepDaColeta(QStringLiteral("01310100")), QStringLiteral("01310-100"));
}

// Map 1 invites both suppliers and map 2 invites only Um, so three forms are expected from two
// suppliers.
class ColetaEmissao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, CEP) values "
                                                  "(1, 'Um', '12345678000195', '01310100'), (2, 'Dois', '12345678909', null)"));
        for (const QString &sql : {
                 QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Unidade) values (10, 'P10', ' Parafuso ', 'G', 'UN')"),
                 QStringLiteral("insert into MAPCOT (NUMMAP, DATINIMAP, Tipo) values (1, '2026-03-01', 'Comum'), (2, '2026-03-01', 'Comum')"),
                 QStringLiteral("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE) values (11, 1, 10, 10), (21, 2, 10, 1)"),
                 QString::fromUtf8("insert into MapcotSI (NUMMAPIT, FORNECEDOR, VALORUNI, IPI, [Qtde disponível]) values "
                                   "(11, 1, 2, 0.5, 4), (11, 2, null, null, 10), (21, 1, 1, 0, null)"),
             })
            ModuloDados->Empresa.execute(sql);
    }
    ui::RecordingPresenter presenter;
};

TEST_F(ColetaEmissao, UmFormularioPorFornecedorDoMapa)
{
    TColetaEmissao janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Coleta de preços: Emissão"));
    // The order matters: the preview must exist before it is prepared, and it gets its parameters
    // before the datasets open.
    janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
    janela.PrepararTelaDeVisualizacao();
    janela.PassarParametros();
    janela.AbrirDataSets();
    auto *tela = static_cast<TColetaEmissaoVisualizacao *>(janela.TelaDeVisualizacao);
    QStringList linhas;
    for (tela->Fornecedor.first(); !tela->Fornecedor.eof(); tela->Fornecedor.next()) {
        QString l = tela->Fornecedor.fieldByName(QStringLiteral("Mapa")).asString() + u'/' + tela->Fornecedor.fieldByName(QStringLiteral("Nome")).asString();
        // The items follow the current supplier row, so the inner walk restarts for each form.
        for (tela->Itens->first(); !tela->Itens->eof(); tela->Itens->next())
            l += u' ' + tela->Itens->fieldByName(QString::fromUtf8("Qtde disponível")).asString() + u'='
                 + tela->Itens->fieldByName(QString::fromUtf8("Preço total")).asString();
        linhas << l;
    }
    // Um in map 1 has 4 at 2 + 0.5, total 10. In map 2 its quantity is null, so the item's 1
    // counts at price 1. Forms come by map, then by supplier name.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1/Dois 0="), QStringLiteral("1/Um 4=10"), QStringLiteral("2/Um 0=1")}))
        << "no price, no total; a bid covering the item, or without a quantity, shows 0 and counts the item's";
    EXPECT_TRUE(tela->Preparar());
    report::ReportObject *cnpj = nullptr;
    for (const auto &pagina : tela->Relatorio.pages())
        for (const auto &banda : pagina->bands())
            if (!cnpj)
                cnpj = banda->findObject(QStringLiteral("detCNPJ"));
    // The cast gives null both when the object was not found and when it is not a memo, so one
    // assertion covers both.
    auto *memo = dynamic_cast<report::Memo *>(cnpj);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->text(), QStringLiteral("CNPJ: 12.345.678/0001-95")) << "the last form's supplier";
    janela.EncerrarTelaDeVisualizacao();
}

}
