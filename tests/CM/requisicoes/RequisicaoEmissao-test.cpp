// The requisition print: the filter reaches the requisitions' extra fields, and each requisition
// carries its items for the stored models.
#include "CM/requisicoes/RequisicaoEmissao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"
#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QPlainTextEdit>

using testsupport::textos;

namespace {

// Runs the print window's filter against two requisitions that differ in an extra field, then
// reads the prepared report and the item dataset behind it. SetUp must register the reports and
// add the extra column before any row uses it, and TearDown removes previews a failed test may
// have left open.
class RequisicaoEmissao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegistrarRelatorios();
        // an extra field the company added to its requisitions
        ModuloDados->Empresa.execute(QString::fromUtf8("alter table \"RequisiçãoX\" add Placa varchar(10)"));
        // Run in array order: the product comes first, then the requisitions, their extra row and
        // their items.
        for (const char *sql : {
                 "insert into REF (NUMREF, CODREF, IDENT, Unidade) values (1, 'CIM', 'Cimento', 'SC')",
                 "insert into \"Requisição\" (\"Número\", Data, Local, Obs, Status) values (1, '2026-03-01', '001', 'Obra norte', 'A'), "
                 "(2, '2026-03-02', '001', 'Obra sul', 'A')",
                 "insert into \"RequisiçãoX\" (\"NúmeroX\", Placa) values (1, 'ABC1234'), (2, 'XYZ9876')",
                 "insert into \"RequisiçãoIt\" (\"Número\", Produto, Qtde) values (1, 1, 10), (2, 1, 3)"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // topLevelWidgets returns its own list, so deleting a window does not disturb the loop.
        // The previews go before the base TearDown, while the connection still stands.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
};

TEST_F(RequisicaoEmissao, FiltroPeloCampoExtra)
{
    TRequisicaoEmissao janela(nullptr);
    janela.memFiltro->setPlainText(QStringLiteral("Placa: ABC1234"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    const report::PreparedReport &r = tela->Preparado();
    // Requisition 2 has another Placa, so a second number here would mean the filter was ignored.
    EXPECT_EQ(textos(r, QStringLiteral("detNumero")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(textos(r, QStringLiteral("detObs")), QStringList{QStringLiteral("Obra norte")});
    auto *itens = static_cast<TRequisicaoEmissaoVisualizacao *>(tela.get());
    EXPECT_EQ(itens->RequisicaoIt.fieldByName(QString::fromUtf8("Descrição")).asString(), QStringLiteral("Cimento"));
    // Requisition 1 asked for 10 and requisition 2 for 3, so the quantity also tells whose items
    // were loaded.
    EXPECT_DOUBLE_EQ(itens->RequisicaoIt.fieldByName(QStringLiteral("Qtde")).asFloat(), 10);
}

}
