// The works and budget editor, headless, on a real company database.
#include "works/editor/EdicaoObra.h"
#include "works/support/BancoDaObra.h"

#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/imagens/DBImage.h"
#include "Repositorio/core/ModuloDados.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "platform/ui/Modal.h"
#include "platform/ui/DatasetModel.h"
#include <gtest/gtest.h>

#include <cmath>

namespace {

class EdicaoDeObra : public BancoDaObra {
protected:
    void SetUp() override
    {
        BancoDaObra::SetUp();
        // A return or skip in the base SetUp does not end this one, so without the data module the
        // statements below must not run.
        if (!ModuloDados)
            return;
        // The catalogue the tests share: service 10 takes 2 units of input 1 at a table price of
        // 5, so its composition costs 10 per unit.
        Insumo(1, "Material", 5);
        Executar("insert into [Serviço] ([Número], [Descrição], Unidade) values (10, 'Alvenaria', 'm2')");
        Executar("insert into [ItensServiço] ([Serviço], Material, Qtde) values (10, 1, 2)");
    }
    // The window has no parent and belongs to the returned pointer, so a test closes it by leaving
    // the scope or by reset().
    std::unique_ptr<TEdicaoObra> Abrir(const QString &operacao, int modo = 1)
    {
        return std::make_unique<TEdicaoObra>(nullptr, nullptr, modo, operacao);
    }
};

TEST_F(EdicaoDeObra, AsSeteOperacoes)
{
    struct Caso {
        const char *operacao;
        int modo;
        const char *nome, *legenda, *botao;
        bool excluir, copiar;
    };
    // Seven operations make nine cases, because "Obra" and "Orçamento" are opened in both modes;
    // mode 2 is the one that offers the delete button. The button btnLimpar changes its caption
    // with the operation, and approval and reversal are carried out through it.
    const Caso casos[] = {
        {"Obra", 1, "EdicaoObraObra", "Obra: Edição", "Limpar", false, false},
        {"Obra", 2, "EdicaoObraManutencaoObra", "Obra: Manutenção", "Limpar", true, false},
        {"Orçamento", 1, "EdicaoObraOrcamento", "Orçamento de obra: Edição", "Limpar", false, false},
        {"Orçamento", 2, "EdicaoObraManutencaoOrcamento", "Orçamento de obra: Manutenção", "Limpar", true, false},
        {"Aprovação", 1, "EdicaoObraAprovacao", "Orçamento: Aprovação", "Aprovar", false, false},
        {"Estorno", 1, "EdicaoObraEstorno", "Obra: Estorno de orçamento aprovado", "Estornar", false, false},
        {"Importação", 1, "EdicaoObraImportacao", "Orçamento: Criação de planilha", "Limpar", false, false},
        {"Vinculação", 1, "EdicaoObraVinculacao", "Orçamento: Vínculo serviço composição", "Limpar", false, false},
        {"Cópia", 1, "EdicaoObraCopia", "Orçamento de obra: Criação de um novo como cópia de outro", "Limpar", false, true},
    };
    for (const Caso &c : casos) {
        auto janela = Abrir(QString::fromUtf8(c.operacao), c.modo);
        EXPECT_EQ(janela->objectName(), QString::fromLatin1(c.nome));
        EXPECT_EQ(janela->windowTitle(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(janela->btnLimpar->text(), QString::fromUtf8(c.botao)) << c.operacao;
        // isVisibleTo() tells whether the button would appear if its window did; isVisible() would
        // be false here, as the window is not shown.
        EXPECT_EQ(janela->btnExcluir->isVisibleTo(janela.get()), c.excluir) << c.operacao;
        EXPECT_EQ(janela->btnCopiar->isVisibleTo(janela.get()), c.copiar) << c.operacao;
        EXPECT_EQ(janela->NumeroDaObra(), 0) << "abre num registro novo";
    }
}

TEST_F(EdicaoDeObra, NovoOrcamentoTomaOProximoNumero)
{
    Executar("insert into Obra ([Número], Nome, Tipo) values (7, 'Antiga', 'Obra')");
    auto janela = Abrir(QString::fromUtf8("Orçamento"));
    // A number typed into a new record does not count: saving replaces the -3 with the next free
    // one.
    janela->edtNumero->setText(QStringLiteral("-3"));
    QTest::keyClicks(janela->edtNome, QStringLiteral("Escola"));
    janela->btnSalvar->click();
    // Messages go to the presenter instead of the screen, so an empty list means that the save
    // raised no complaint.
    EXPECT_EQ(presenter.texts().join(u'\n'), QString());
    const int numero = janela->NumeroDaObra();
    EXPECT_GT(numero, 7) << "o número de PrxNumObra passa os que existem";
    EXPECT_EQ(janela->edtNumero->text(), QString::number(numero));
    EXPECT_EQ(Valor(QStringLiteral("select Tipo from Obra where [Número] = %1").arg(numero)).toString(), QString::fromUtf8("Orçamento"));
    EXPECT_EQ(Valor(QStringLiteral("select Nome from Obra where [Número] = %1").arg(numero)).toString(), QStringLiteral("Escola"));
    EXPECT_EQ(janela->lblBDI->text(), QStringLiteral("BDI: 1,0000"));
}

TEST_F(EdicaoDeObra, CodigosPelaMascaraEComposicaoDoCatalogo)
{
    // The mask gives one digit to the first level and two to the second, so the first child of "1"
    // is "101". The BDI of 1.5 multiplies cost into price. The works has no start date, which the
    // schedule check below relies on.
    Executar("insert into Obra ([Número], Nome, Tipo, Mascara, BDI) values (3, 'Posto', 'Orçamento', 'X.XX', 1.5)");
    auto janela = Abrir(QString::fromUtf8("Orçamento"), 2);
    janela->Carregar(3);
    EXPECT_EQ(janela->lblBDI->text(), QStringLiteral("BDI constante"));
    // Rows are posted straight to the dataset, without the grid, and the code and the prices are
    // still filled in.
    db::Dataset &linhas = janela->qryServicosObra;
    linhas.append();
    linhas.fieldByName(QString::fromUtf8("Código")).setValue(QStringLiteral("1"));
    linhas.fieldByName(QStringLiteral("Titulo")).setValue(QStringLiteral("Fundações"));
    linhas.post();
    // No code is given here: the row takes its place under the title posted before it.
    linhas.append();
    linhas.fieldByName(QStringLiteral("Qtde")).setValue(4);
    linhas.fieldByName(QString::fromUtf8("Serviço")).setValue(10);
    linhas.post();
    EXPECT_EQ(linhas.fieldByName(QString::fromUtf8("Código")).asString(), QStringLiteral("101")) << "primeiro filho do título";
    EXPECT_NEAR(linhas.fieldByName(QStringLiteral("CustoUnitario")).value().toDouble(), 10, 1e-9) << "2 × 5,00 do preço de tabela";
    // 4 units at a cost of 10 and a BDI of 1.5 make 60.
    EXPECT_NEAR(linhas.fieldByName(QStringLiteral("PrecoTotal")).value().toDouble(), 60, 1e-9);
    EXPECT_EQ(linhas.fieldByName(QStringLiteral("Cronograma")).asString(), QStringLiteral("Indefinido"));
    {
        // shown in red; F4 on the cell opens the row's schedule, which asks for the works' start
        TGradeEdicao *grade = janela->grdServicos;
        ui::DatasetModel *modelo = grade->datasetModel();
        const int coluna = modelo->columnOf(QStringLiteral("Cronograma"));
        ASSERT_GE(coluna, 0);
        const int linha = grade->currentIndex().row();
        EXPECT_EQ(grade->CorDaCelula(linha, modelo->fieldAt(coluna), false), QColor(Qt::red));
        grade->setCurrentIndex(modelo->index(linha, coluna));
        QTest::keyClick(grade, Qt::Key_F4);
        EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Data de início da obra deve ser informada"))) << presenter.texts().join(u'\n').toStdString();
    }
    linhas.append();
    linhas.fieldByName(QStringLiteral("Qtde")).setValue(1);
    linhas.post();
    EXPECT_EQ(linhas.fieldByName(QString::fromUtf8("Código")).asString(), QStringLiteral("102")) << "o irmão seguinte";
    // Only row 101 counts, with 4 × 10 = 40 of cost and 60 of price; the title and row 102, which
    // has no composition, add nothing.
    EXPECT_EQ(janela->Totais(), std::make_pair(40.0, 60.0));

    // Still on row 102, already stored. A composition can be given while a row is being added, as
    // for 101, but this operation refuses to change it afterwards.
    linhas.edit();
    linhas.fieldByName(QString::fromUtf8("Serviço")).setValue(10);
    EXPECT_THROW(linhas.post(), std::exception) << "composição trocada fora da vinculação";
    // Drops the refused change, so that the next append does not start with it pending.
    linhas.cancel();
    linhas.append();
    linhas.fieldByName(QString::fromUtf8("Serviço")).setValue(10);
    try {
        linhas.post();
        FAIL();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Composição não pode ser vinculada a serviço sem quantidade definida");
    }
    linhas.cancel();
    // The number of the works being edited is readable outside the window. It must return to 0
    // when the window is destroyed, or others would still see works 3 as open.
    EXPECT_EQ(ObterObraEmEdicao(), 3);
    janela.reset();
    EXPECT_EQ(ObterObraEmEdicao(), 0);
}

TEST_F(EdicaoDeObra, ExcluirPerguntaEAprovarRegistra)
{
    Executar("insert into Obra ([Número], Nome, Tipo, [Centro de custo], Cliente) values (5, 'Ponte', 'Orçamento', '1.01', 3)");
    {
        auto janela = Abrir(QString::fromUtf8("Orçamento"), 2);
        janela->Carregar(5);
        QStringList perguntas;
        // Records each question and answers No, so the deletion must stop and the row must stay.
        presenter.responder = [&perguntas](const ui::Message &m) -> std::optional<ui::ModalResult> {
            perguntas << m.text;
            return ui::ModalResult::No;
        };
        janela->btnExcluir->click();
        EXPECT_EQ(perguntas, QStringList{QString::fromUtf8("Você confirma a exclusão da obra/orçamento 5 ?")});
        EXPECT_EQ(Contar("Obra"), 1);
        // The responder holds a reference to the local list, so it has to go before the block
        // ends.
        presenter.responder = nullptr;
    }
    auto janela = Abrir(QString::fromUtf8("Aprovação"));
    janela->Carregar(5);
    // In this operation the button reads "Aprovar" and performs the approval.
    janela->btnLimpar->click();
    EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8("Aprovação do orçamento realizada com sucesso"))) << presenter.texts().join(u'\n').toStdString();
    // Approval turns the same record from a budget into a works and adds a row to the movement
    // log; no second record is made.
    EXPECT_EQ(Valor("select Tipo from Obra").toString(), QStringLiteral("Obra"));
    EXPECT_EQ(Contar("RegMov", QString::fromUtf8("Tipo = 'Aprovação de orçamento' and Tabela = 'Obra'")), 1);
    EXPECT_EQ(janela->NumeroDaObra(), 0) << "limpa depois de aprovar";
}

}

namespace {

TEST_F(EdicaoDeObra, MascaraDigitadaNaSuaJanela)
{
    Executar("insert into Obra ([Número], Nome, Tipo) values (4, 'Creche', 'Orçamento')");
    auto janela = Abrir(QString::fromUtf8("Importação"));
    janela->Carregar(4);
    ASSERT_TRUE(janela->btnMascara->isVisibleTo(janela.get()));
    {
        // The runner takes the place of the user while the dialog is modal: it receives the
        // dialog, fills it in, and its return value becomes the dialog's result. Outside this
        // block it no longer answers.
        ui::ScopedModalRunner corredor([](QWidget *d) {
            EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Máscara"));
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("edtMascara"));
            edit->setFocus();
            // Selecting the old text makes the typed mask replace it instead of being added to it.
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("X.XX"));
            return int(QDialog::Accepted);
        });
        janela->btnMascara->click();
    }
    EXPECT_EQ(janela->qryObra.fieldByName(QStringLiteral("Mascara")).asString(), QStringLiteral("X.XX"));
    // Each X becomes an optional alphanumeric position. The 0 in the second part means that the
    // dots are shown but not stored, which is why codes are kept as "101" and not "1.01".
    EXPECT_EQ(janela->qryServicosObra.fieldByName(QString::fromUtf8("Código")).editMask(), QStringLiteral("a.aa;0;_"));
    janela->btnSalvar->click();
    EXPECT_EQ(Valor("select Mascara from Obra where [Número] = 4").toString(), QStringLiteral("X.XX"));
}

}

#include "works/editor/PedeObra.h"

#include <QCheckBox>

namespace {

TEST_F(EdicaoDeObra, ComposicaoBuscadaEmOutraObraPrecificadaParaEsta)
{
    Executar("insert into Obra ([Número], Nome, Tipo) values (1, 'Origem', 'Obra'), (2, 'Destino', 'Orçamento')");
    // Input 2 has three candidate prices: 9 in the table, 8 in the source works and 11 already
    // used in the destination. Input 1 has two, 5 in the table and 7 in the source. The checks at
    // the end tell which one wins.
    Insumo(2, "Material", 9);
    const int fonte = Linha(1, "1", 5, 10, 3);
    Item(fonte, 1, 2, 7.0);
    Item(fonte, 2, 1, 8.0);
    const int outra = Linha(2, "9", 1);
    Item(outra, 2, 1, 11.0);
    auto janela = Abrir(QString::fromUtf8("Orçamento"), 2);
    janela->Carregar(2);
    ASSERT_TRUE(janela->chkBuscarEmOutra->isVisibleTo(janela.get()));
    janela->chkBuscarEmOutra->setChecked(true);
    QStringList mostrados;
    int vez = 0;
    {
        // Runs once for each time the dialog opens. The first answer, 999, is a service that works
        // 1 does not have, so the dialog must come back; the second is the real source row.
        ui::ScopedModalRunner corredor([&vez, fonte](QWidget *d) {
            auto *pede = qobject_cast<TEdicaoObraPedeObra *>(d);
            EXPECT_NE(pede, nullptr);
            EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Buscar composição deste serviço nesta obra"));
            pede->edtObra->setText(QStringLiteral("1"));
            pede->CarregarServicos();
            EXPECT_EQ(pede->cbxServico->count(), 1);
            pede->edtServico->setText(QString::number(++vez == 1 ? 999 : fonte));
            return int(QDialog::Accepted);
        });
        db::Dataset &linhas = janela->qryServicosObra;
        linhas.append();
        linhas.fieldByName(QString::fromUtf8("Código")).setValue(QStringLiteral("1"));
        linhas.fieldByName(QStringLiteral("Qtde")).setValue(2);
        linhas.fieldByName(QString::fromUtf8("Serviço")).setValue(10);
        // The dialog opens in the course of adding this row, so the row has to be posted while the
        // runner is still alive.
        linhas.post();
    }
    EXPECT_EQ(vez, 2) << "o serviço que não existe pede de novo";
    EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8("Este serviço não existe na obra 1"))) << presenter.texts().join(u'\n').toStdString();
    const int nova = janela->qryServicosObra.fieldByName(QStringLiteral("Identificador")).value().toInt();
    EXPECT_EQ(Contar("ItensServiçoObra", QStringLiteral("[Id_ServiçosObra] = %1").arg(nova)), 2);
    // The production of 3 comes from the source row along with its two items, although their
    // prices do not.
    EXPECT_NEAR(Valor(QStringLiteral("select [Produção] from [ServiçosObra] where Identificador = %1").arg(nova)).toDouble(), 3, 1e-9);
    EXPECT_NEAR(Valor(QStringLiteral("select Valor from [ItensServiçoObra] where [Id_ServiçosObra] = %1 and Material = 2").arg(nova)).toDouble(), 11, 1e-9)
        << "o valor já usado nesta obra";
    // Input 1 was not yet used in the destination, so it falls back to the table price of 5.
    EXPECT_NEAR(Valor(QStringLiteral("select Valor from [ItensServiçoObra] where [Id_ServiçosObra] = %1 and Material = 1").arg(nova)).toDouble(), 5, 1e-9)
        << "o preço de tabela, não o da outra obra";
}

}

namespace {

TEST_F(EdicaoDeObra, TotaisDoRodapeComoAsFuncoesDaObra)
{
    // whole quantities over a production divide in decimals, a row's own BDI beats the works',
    // an item without its input costs as a material, and a negative cost rounds away from zero
    Executar("insert into Obra ([Número], Nome, Tipo, BDI) values (7, 'Galpão', 'Orçamento', 1.5)");
    Insumo(2, "Mão de obra");
    Insumo(3, "Equipamento");
    // The arguments are works, code, quantity, service and production: 3 units with a production
    // of 8. The items cover labour, equipment with a productive share of 0.25 and an idle cost of
    // 2, and a material.
    const int a = Linha(7, "01", 3, 10, 8);
    Item(a, 2, 2, 10);
    Item(a, 3, 1, 7, 0.25, 2);
    Item(a, 1, 1, 0.3333333);
    const int b = Linha(7, "02", 2, 10, 1);
    // The seventh decimal is a 5, which puts the negative value exactly where the direction of
    // rounding shows.
    Item(b, 1, 1, -1.0000005);
    Executar("update [ServiçosObra] set BDI = 1.2 where [Código] = '02'");
    const int c = Linha(7, "03", 5, 10, 1);
    // Input 99 is not registered. It costs 2 × 1.5 = 3 as a material.
    Item(c, 99, 2, 1.5);
    auto janela = Abrir(QString::fromUtf8("Orçamento"), 2);
    janela->Carregar(7);
    // The expected totals are built from the database's own functions, unit value times quantity
    // for each row, and rounded to cents only once at the end. The cost is about 9.72 - 2.00 +
    // 15.00 = 22.72.
    double custo = 0, preco = 0;
    for (const int linha : {a, b, c}) {
        const double qtde = Valor(QStringLiteral("select Qtde from [ServiçosObra] where Identificador = %1").arg(linha)).toDouble();
        custo += Custo(linha) * qtde;
        preco += Valor(QStringLiteral("select dbo.ObterPrecoUnitarioServico(%1)").arg(linha)).toDouble() * qtde;
    }
    // 2 × 10 ÷ 8 = 2,50 of labour, not 2
    EXPECT_NEAR(Custo(a), 2.5 + (7 * 0.25 + 2 * 0.75) / 8 + 0.333333, 1e-9);
    const auto [totalCusto, totalPreco] = janela->Totais();
    EXPECT_NEAR(totalCusto, std::round(custo * 100) / 100, 1e-9);
    EXPECT_NEAR(totalPreco, std::round(preco * 100) / 100, 1e-9);
}

} // namespace

namespace {

// The rows an edition may add or delete, and the request's columns it shows, by operation.
TEST_F(EdicaoDeObra, LinhasQueCadaEdicaoIncluiOuExclui)
{
    Executar("insert into Obra ([Número], Nome, Tipo) values (4, 'Praça', 'Orçamento')");
    Linha(4, "01", 2, 10);
    struct Caso {
        const char *operacao;
        int modo;
        bool inclui, titulo, codigoEditavel;
    };
    // Adding rows, seeing the title and editing the code are independent: "Vinculação" allows the
    // last two but no new rows, and "Cópia" shows the title only.
    const Caso casos[] = {
        {"Orçamento", 1, false, false, false},
        {"Orçamento", 2, true, true, true},
        {"Vinculação", 1, false, true, true},
        {"Importação", 1, true, true, true},
        {"Cópia", 1, false, true, false},
    };
    for (const Caso &c : casos) {
        // Names the operation and mode in any failure inside the loop, for example "Cópia1".
        SCOPED_TRACE(c.operacao + std::to_string(c.modo));
        auto janela = Abrir(QString::fromUtf8(c.operacao), c.modo);
        janela->Carregar(4);
        janela->show();
        TGradeEdicao *grade = janela->grdServicos;
        ui::DatasetModel *modelo = grade->datasetModel();
        // columnOf() gives a negative number for a column that the grid does not show.
        EXPECT_EQ(modelo->columnOf(QStringLiteral("Titulo")) >= 0, c.titulo);
        EXPECT_EQ(!janela->qryServicosObra.fieldByName(QString::fromUtf8("Código")).readOnly(), c.codigoEditavel);
        grade->setFocus();
        grade->setCurrentIndex(modelo->index(0, 0));
        QTest::keyClick(grade, Qt::Key_Insert);
        EXPECT_EQ(janela->qryServicosObra.state() == db::DatasetState::Insert, c.inclui);
        // Drops the row begun by Insert where it was allowed, so that the deletion below acts on
        // the stored row.
        janela->qryServicosObra.cancel();
        // The Yes is for the confirmation of the deletion. Where deletion is not allowed it may go
        // unused, so the list is cleared before it can answer a question of the next case.
        presenter.answers = {ui::ModalResult::Yes};
        QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
        presenter.answers.clear();
        EXPECT_EQ(Valor("select count(*) from [ServiçosObra] where Obra = 4").toInt(), c.inclui ? 0 : 1);
        // Puts back the row just deleted, so that each case starts with exactly one.
        if (c.inclui)
            Linha(4, "01", 2, 10);
    }
    // the works' own edition prices nothing of its compositions
    auto obra = Abrir(QStringLiteral("Obra"));
    EXPECT_FALSE(obra->btnCotacao->isVisibleTo(obra.get()));
    EXPECT_FALSE(obra->btnCustoImprodutivo->isVisibleTo(obra.get()));
    EXPECT_TRUE(obra->btnComposicao->isVisibleTo(obra.get()));
    EXPECT_LT(obra->grdServicos->datasetModel()->columnOf(QStringLiteral("UnidSol")), 0);
}

// A quantity changed and its cell left saves the row and brings the totals up to date; the
// "Código" title orders the rows by code and back; leaving the grid drops a new row without a
// composition, and closing the window saves the header typed.
TEST_F(EdicaoDeObra, QuantidadeTotaisOrdemESaida)
{
    Executar("insert into Obra ([Número], Nome, Tipo, BDI) values (6, 'Quadra', 'Orçamento', 1)");
    // "02" is stored before "01", so that the order typed and the order by code differ and the
    // sorting can be seen.
    const int b = Linha(6, "02", 1, 10);
    const int a = Linha(6, "01", 1, 10);
    for (const int l : {a, b})
        Item(l, 1, 2, 5.0);
    auto janela = Abrir(QString::fromUtf8("Orçamento"), 2);
    janela->Carregar(6);
    janela->show();
    janela->activateWindow();
    // Focus changes only take effect in an active window, and the end of this test depends on
    // them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    // Each row has 2 × 5.00 = 10 of cost for one unit, 20 in all, and with a BDI of 1 the price is
    // the same.
    EXPECT_EQ(janela->Totais(), std::make_pair(20.0, 20.0));
    TGradeEdicao *grade = janela->grdServicos;
    ui::DatasetModel *modelo = grade->datasetModel();
    db::Dataset &linhas = janela->qryServicosObra;
    const int qtde = modelo->columnOf(QStringLiteral("Qtde"));
    grade->setCurrentIndex(modelo->index(0, qtde));
    EXPECT_EQ(linhas.fieldByName(QStringLiteral("Identificador")).value().toInt(), b) << "in the order typed";
    linhas.edit();
    linhas.fieldByName(QStringLiteral("Qtde")).setValue(3);
    // Moving to another column of the same row is enough to save it; there is no explicit post.
    grade->setCurrentIndex(modelo->index(0, qtde + 1));
    EXPECT_EQ(linhas.state(), db::DatasetState::Browse);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Qtde from [ServiçosObra] where Identificador = %1").arg(b)).toDouble(), 3);
    const int custoTotal = modelo->columnOf(QStringLiteral("CustoTotal")), precoTotal = modelo->columnOf(QStringLiteral("PrecoTotal"));
    ASSERT_GE(custoTotal, 0);
    // 3 × 10 for the changed row and 1 × 10 for the other; the footer follows without a reload.
    EXPECT_EQ(grade->footerText(custoTotal), QStringLiteral("40,00")) << "the footer under the cost's total";
    EXPECT_EQ(grade->footerText(precoTotal), QStringLiteral("40,00"));

    const int codigo = modelo->columnOf(QString::fromUtf8("Código"));
    // The header's signal is emitted directly, as a click on the title would do. Each one switches
    // between code order and the order typed.
    grade->horizontalHeader()->sectionClicked(codigo);
    EXPECT_TRUE(janela->OrdenadoPorCodigo());
    linhas.first();
    EXPECT_EQ(linhas.fieldByName(QStringLiteral("Identificador")).value().toInt(), a);
    EXPECT_EQ(modelo->headerData(codigo, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), ui::infoTitleColour());
    grade->horizontalHeader()->sectionClicked(codigo);
    EXPECT_FALSE(janela->OrdenadoPorCodigo());
    linhas.first();
    EXPECT_EQ(linhas.fieldByName(QStringLiteral("Identificador")).value().toInt(), b);

    // The grid must hold the focus first, otherwise moving to the name field would not count as
    // leaving it.
    grade->setFocus();
    linhas.append();
    linhas.fieldByName(QStringLiteral("Qtde")).setValue(1);
    janela->edtNome->setFocus();
    EXPECT_EQ(linhas.state(), db::DatasetState::Browse);
    EXPECT_EQ(Valor("select count(*) from [ServiçosObra] where Obra = 6").toInt(), 2) << "a new row without a composition is dropped";

    QTest::keyClicks(janela->edtNome, QStringLiteral(" Coberta"));
    // If the typing had not put the header into edit, closing would have nothing to save and the
    // last check would mean little.
    ASSERT_EQ(janela->qryObra.state(), db::DatasetState::Edit);
    // No save button is pressed; closing alone has to write the header.
    janela->close();
    EXPECT_EQ(Valor("select Nome from Obra where [Número] = 6").toString(), QStringLiteral("Quadra Coberta"));
}

} // namespace

namespace {

// The header's cost centre, client and branch show their names beside their codes; the sector
// is one of its four entries; "Buscar..." keeps a JPEG as the works' logo, saved with it.
TEST_F(EdicaoDeObra, CabecalhoComListasSetorELogotipo)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('1.01', 'Obras civis', 'N')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('07', 'Filial Sul')"));
    // Clients are read from the general database, while the cost centres and branches above are in
    // the company's.
    ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (3, 'Construtora Alfa')"), false, &ModuloDados->Geral);
    Executar("insert into Obra ([Número], Nome, Tipo, [Centro de custo], Cliente, Filial, Setor) values (5, 'Ponte', 'Orçamento', '1.01', 3, '07', 2)");
    {
        auto janela = Abrir(QString::fromUtf8("Aprovação"));
        janela->Carregar(5);
        EXPECT_EQ(janela->cbxCentroCusto->currentText(), QStringLiteral("Obras civis"));
        EXPECT_EQ(janela->cbxCliente->currentText(), QStringLiteral("Construtora Alfa"));
        EXPECT_EQ(janela->cbxFilial->currentText(), QStringLiteral("Filial Sul"));
        EXPECT_EQ(janela->cbxSetor->currentText(), QStringLiteral("2 - Privado"));
        EXPECT_EQ(janela->cbxSetor->count(), 4);
        // Approval opens the cost centre for editing but keeps the branch locked.
        EXPECT_TRUE(janela->cbxCentroCusto->isEnabled()) << "the approval gives the works its cost centre and client";
        EXPECT_FALSE(janela->cbxFilial->isEnabled());
    }
    auto janela = Abrir(QString::fromUtf8("Orçamento"), 2);
    janela->Carregar(5);
    EXPECT_FALSE(janela->cbxCentroCusto->isVisibleTo(janela.get())) << "a budget has no cost centre yet";
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("logo.jpg"));
    // Width and height differ, so swapped dimensions in the stored picture would be noticed.
    QImage figura(8, 6, QImage::Format_RGB32);
    figura.fill(Qt::blue);
    ASSERT_TRUE(figura.save(arquivo, "JPEG"));
    janela->BuscarLogotipo(arquivo);
    janela->btnSalvar->click();
    EXPECT_EQ(presenter.texts().join(u'\n'), QString());
    // The file was a JPEG, but the column holds a bitmap, so the bytes are decoded as BMP.
    const QImage gravada = QImage::fromData(Valor("select Logotipo from Obra where [Número] = 5").toByteArray(), "BMP");
    EXPECT_EQ(gravada.size(), QSize(8, 6));
    EXPECT_FALSE(janela->imgLogotipo->Imagem().isNull());
    // A file that does not exist raises an error instead of quietly leaving the logo as it was.
    EXPECT_THROW(janela->BuscarLogotipo(pasta.filePath(QStringLiteral("nada.jpg"))), std::exception);
}

} // namespace
