// The lookup window on a connected program: search, order, row limit, go-to-end, filter and
// the record picker, driven by component name over a real database.
#include "support/ModuloConectado.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/grade/ItemDoGrid.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Splitter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

class Consulta : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Criar(QStringLiteral(
            "CREATE TABLE Fornecedor(Codigo INTEGER PRIMARY KEY, Nome VARCHAR(40) COLLATE PTBR_CI_AI NOT NULL,"
            " Cidade VARCHAR(30) COLLATE PTBR_CI_AI, Limite FLOAT);"
            "INSERT INTO Fornecedor VALUES (1, 'Zé Pereira', 'Itaúna', 10), (2, 'D''Ávila Ltda', 'Contagem', 20),"
            " (3, 'Ágata', 'Betim', 30), (4, 'Ernesto', 'Belo Horizonte', 40), (5, 'D''Oliveira', 'Sabará', 50),"
            " (6, 'Bráulio', 'Caeté', 60);"));
    }
    void TearDown() override
    {
        janela.reset();
        ModuloConectado::TearDown();
    }

    template <class T>
    T *componente(QWidget *w, const char *nome)
    {
        T *c = w->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_TRUE(c) << nome;
        return c;
    }
    // The grid's first column, top to bottom.
    static QStringList coluna(TConsultaTabela &j, int c = 0)
    {
        QStringList out;
        const ui::DatasetModel *m = j.grdBase->datasetModel();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data().toString();
        return out;
    }
    void escolherOrdem(TConsultaTabela &j, const QString &rotulo)
    {
        QComboBox *ordem = componente<QComboBox>(&j, "cbxCampoDaOrdem");
        ordem->setCurrentIndex(ordem->findText(rotulo));
    }
    void digitar(TConsultaTabela &j, const QString &texto)
    {
        QLineEdit *valor = componente<QLineEdit>(&j, "edtValor");
        valor->setFocus();
        valor->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(valor, Qt::Key_Delete);
        else
            QTest::keyClicks(valor, texto);
        QTest::keyClick(valor, Qt::Key_Return);
    }

    std::unique_ptr<TConsultaTabela> janela;
    const QString comando = QStringLiteral("select Codigo, Nome, Cidade, Limite from Fornecedor order by Codigo");
};

TEST_F(Consulta, NavegacaoSobreComandoSemTituloNemBotaoOK)
{
    janela = std::make_unique<TConsultaTabela>(nullptr, true, comando, QString());
    TConsultaTabela &j = *janela;
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Consulta Banco de Dados"));
    EXPECT_FALSE(componente<QPushButton>(&j, "btnOK")->isVisibleTo(&j));
    EXPECT_EQ(componente<QPushButton>(&j, "btnCancelar")->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(componente<QPushButton>(&j, "btnConfigurar")->text(), QStringLiteral("Configurar..."));
    EXPECT_FALSE(componente<QPushButton>(&j, "btnIncluir")->isVisibleTo(&j));
    EXPECT_EQ(componente<QSpinBox>(&j, "edtLimite")->text(), QStringLiteral("<Todos>"));
    EXPECT_TRUE(j.Pronto);
    ASSERT_TRUE(j.CampoOrdem);
    EXPECT_EQ(j.CampoOrdem->fieldName(), QStringLiteral("Codigo"));
    EXPECT_EQ(coluna(j), (QStringList{"1", "2", "3", "4", "5", "6"}));
    // A second initialisation gives the same window.
    const QStringList entradas = [&] {
        QStringList l;
        for (int i = 0; i < j.cbxCampoDaOrdem->count(); ++i)
            l << j.cbxCampoDaOrdem->itemText(i);
        return l;
    }();
    EXPECT_EQ(entradas, (QStringList{"Codigo", "Nome", "Cidade", "Limite"}));
}

// A statement already ordered by the first column, by name or by number, with its columns
// named or behind "*", is read once; one ordered by another column is read again in the first's.
TEST_F(Consulta, AOrdemDoComandoPelaPrimeiraColunaNaoLeDeNovo)
{
    const struct {
        const char *comando;
        int leituras;
        const char *ordem;  // how the statement read last ends
    } casos[] = {
        {"select Codigo, Nome, Cidade, Limite from Fornecedor order by Codigo", 1, "order by Codigo"},
        {"select Codigo, Nome, Cidade, Limite from Fornecedor order by 1", 1, "order by 1"},
        {"select * from Fornecedor order by 1", 1, "order by 1"},
        {"select * from Fornecedor order by Codigo", 1, "order by Codigo"},
        {"select * from Fornecedor order by 2", 2, "order by [Codigo]"},
    };
    for (const auto &caso : casos) {
        janela = std::make_unique<TConsultaTabela>(nullptr, false, QString::fromLatin1(caso.comando), QString());
        int leituras = 0;
        janela->tblBase.afterOpen.chain([&](db::Dataset &) { ++leituras; });
        janela->Inicializar();
        EXPECT_EQ(leituras, caso.leituras) << caso.comando;
        EXPECT_TRUE(janela->tblBase.sqlText().endsWith(QString::fromLatin1(caso.ordem))) << janela->tblBase.sqlText().toStdString();
        EXPECT_EQ(coluna(*janela), (QStringList{"1", "2", "3", "4", "5", "6"})) << caso.comando;
        janela.reset();
    }
}

TEST_F(Consulta, BuscaComApostrofoViajaComoParametroNaOrdemDaColuna)
{
    janela = std::make_unique<TConsultaTabela>(nullptr, true, comando, QString());
    TConsultaTabela &j = *janela;
    escolherOrdem(j, QStringLiteral("Nome"));
    // Accents fold as the server compares; the order column comes to the front.
    EXPECT_EQ(coluna(j), (QStringList{"Ágata", "Bráulio", "D'Ávila Ltda", "D'Oliveira", "Ernesto", "Zé Pereira"}));
    EXPECT_TRUE(j.ptrPesquisa->sqlText().endsWith(QStringLiteral(" order by [Nome]")));

    digitar(j, QStringLiteral("d'o"));
    EXPECT_EQ(coluna(j), (QStringList{"D'Oliveira", "Ernesto", "Zé Pereira"}));
    EXPECT_FALSE(j.ptrPesquisa->sqlText().contains(QStringLiteral("d'o"), Qt::CaseInsensitive));
    EXPECT_TRUE(j.ptrPesquisa->sqlText().contains(QStringLiteral("[Nome] >= :PARAMETRO")));
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();

    // A text that would end the literal and the statement is only a value.
    digitar(j, QStringLiteral("x'; drop table Fornecedor; --"));
    EXPECT_EQ(coluna(j), QStringList{"Zé Pereira"});
    digitar(j, QString());
    EXPECT_EQ(coluna(j).size(), 6);

    // A number column searches by number, and bad text counts as 0.
    escolherOrdem(j, QStringLiteral("Limite"));
    digitar(j, QStringLiteral("35"));
    EXPECT_EQ(coluna(j, 0), (QStringList{"40", "50", "60"}));
    digitar(j, QStringLiteral("abc"));
    EXPECT_EQ(coluna(j).size(), 6);
}

TEST_F(Consulta, LimiteDeLinhasEIrParaOFinal)
{
    janela = std::make_unique<TConsultaTabela>(nullptr, true, comando, QString());
    TConsultaTabela &j = *janela;
    escolherOrdem(j, QStringLiteral("Nome"));
    QSpinBox *limite = componente<QSpinBox>(&j, "edtLimite");
    limite->setValue(2);
    EXPECT_EQ(coluna(j), (QStringList{"Ágata", "Bráulio"}));
    EXPECT_EQ(j.ptrPesquisa->sqlText().count(QStringLiteral("TOP 0000002")), 1);

    // The limit stays with the search and with the order.
    digitar(j, QStringLiteral("c"));
    EXPECT_EQ(coluna(j), (QStringList{"D'Ávila Ltda", "D'Oliveira"}));
    escolherOrdem(j, QStringLiteral("Cidade"));
    EXPECT_EQ(coluna(j), (QStringList{"Belo Horizonte", "Betim"}));

    QLabel *final = componente<QLabel>(&j, "lblIrParaFinal");
    QTest::mouseClick(final, Qt::LeftButton);
    EXPECT_EQ(final->text(), QStringLiteral("Ir para o início"));
    EXPECT_EQ(coluna(j), (QStringList{"Sabará", "Itaúna"}));
    QTest::mouseClick(final, Qt::LeftButton);
    EXPECT_EQ(final->text(), QStringLiteral("Ir para o final"));
    EXPECT_EQ(coluna(j), (QStringList{"Belo Horizonte", "Betim"}));

    // 0 shows every row; the same value again does not query.
    limite->setValue(0);
    EXPECT_EQ(limite->text(), QStringLiteral("<Todos>"));
    EXPECT_EQ(coluna(j).size(), 6);
    EXPECT_FALSE(j.ptrPesquisa->sqlText().contains(QStringLiteral("TOP"), Qt::CaseInsensitive));
    limite->setValue(-5);
    EXPECT_EQ(limite->value(), 0);
    limite->setValue(5000000);
    EXPECT_EQ(limite->value(), 999999);
}

TEST_F(Consulta, FiltroSoPosicionaEMantemSeNaTrocaDeOrdem)
{
    const auto antes = DefinirDialogoDeFiltro([](QWidget *, QString &texto, db::Dataset &) {
        texto = QStringLiteral("Nome: D'%");
        return true;
    });
    janela = std::make_unique<TConsultaTabela>(nullptr, true, comando, QString());
    TConsultaTabela &j = *janela;
    escolherOrdem(j, QStringLiteral("Nome"));
    QPushButton *filtrar = componente<QPushButton>(&j, "btnFiltrar");
    ASSERT_TRUE(filtrar->isEnabled());
    filtrar->click();
    EXPECT_EQ(coluna(j), (QStringList{"D'Ávila Ltda", "D'Oliveira"}));
    // With a filter the search only moves within the rows.
    digitar(j, QStringLiteral("d'o"));
    EXPECT_EQ(coluna(j).size(), 2);
    EXPECT_EQ(j.ptrPesquisa->fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("D'Oliveira"));
    escolherOrdem(j, QStringLiteral("Cidade"));
    EXPECT_EQ(coluna(j), (QStringList{"Contagem", "Sabará"}));
    DefinirDialogoDeFiltro(antes);
}

TEST_F(Consulta, LocalizaTabelaDevolveAoChamadorALinhaEscolhida)
{
    db::Dataset lista(QStringLiteral("qryLista"));
    lista.setSql(QStringLiteral("select Codigo, Nome from Fornecedor"));
    ModuloDados->LigarDataSet(lista);
    lista.open();

    QStringList vistos;
    ui::ScopedModalRunner corredor([&](QWidget *w) {
        auto *j = qobject_cast<TConsultaTabela *>(w);
        EXPECT_TRUE(j);
        if (!j)
            return int(ui::ModalResult::Cancel);
        vistos << j->windowTitle();
        EXPECT_FALSE(j->btnFiltrar->isVisibleTo(j));
        EXPECT_FALSE(j->btnConfigurar->isVisibleTo(j));
        EXPECT_TRUE(j->btnOK->isVisibleTo(j));
        escolherOrdem(*j, QStringLiteral("Nome"));
        digitar(*j, QStringLiteral("D'O"));   // searches
        QTest::keyClick(j->edtValor, Qt::Key_Return);   // confirms
        return ui::modalResult(j);
    });
    ASSERT_TRUE(LocalizarRegistro(nullptr, lista, QStringLiteral("Fornecedores")));
    EXPECT_EQ(vistos, QStringList{"Localizar registro"});
    EXPECT_EQ(lista.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("D'Oliveira"));
    EXPECT_EQ(lista.fieldByName(QStringLiteral("Codigo")).asInteger(), 5);
}

TEST_F(Consulta, LocalizaTabelaCanceladaNaoEscolhe)
{
    db::Dataset lista(QStringLiteral("qryLista"));
    lista.setSql(QStringLiteral("select Codigo, Nome from Fornecedor"));
    ModuloDados->LigarDataSet(lista);
    lista.open();
    ui::ScopedModalRunner corredor([](QWidget *w) {
        QTest::keyClick(w, Qt::Key_Escape);
        return ui::modalResult(w);
    });
    EXPECT_FALSE(LocalizarRegistro(nullptr, lista));
}

TEST_F(Consulta, SemConjuntoDeTrabalhoEItemDoGridIndisponivel)
{
    TConsultaTabela projetada(nullptr, false);
    try {
        projetada.Inicializar();
        FAIL();
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("ptrPesquisa deve ser iniciado com a TADODataSet do grid base"));
    }
    ui::DatasetGrid grade;
    EXPECT_THROW(AbrirItemDoGrid(grade), EErro);
    bool aberto = false;
    const auto antes = DefinirAbrirItemDoGrid([&](ui::DatasetGrid &) { aberto = true; });
    AbrirItemDoGrid(grade);
    EXPECT_TRUE(aberto);
    DefinirAbrirItemDoGrid(antes);
}


// The panels and the grid on the window layer: as designed, beside a new right panel, and the
// grid moved into a new panel.
TEST_F(Consulta, OsPaineisEAGradeFicamNaCamadaDeJanelasEAcompanhamPaineisNovos)
{
    janela = std::make_unique<TConsultaTabela>(nullptr, true, comando, QString());
    janela->show();
    QCoreApplication::processEvents();
    TConsultaTabela &j = *janela;
    EXPECT_EQ(j.size(), QSize(640, 400));
    EXPECT_EQ(j.minimumSize(), QSize(606, 170));
    for (QWidget *painel : {j.pnlSuperior, j.pnlInferior})
        EXPECT_EQ(ui::vclClassName(painel), QStringLiteral("TPanel")) << painel->objectName().toStdString();
    EXPECT_EQ(ui::vclClassName(j.grdBase), QStringLiteral("TwwDBGrid"));
    const int alto = j.pnlSuperior->sizeHint().height();
    const int baixo = j.pnlInferior->sizeHint().height();
    EXPECT_EQ(j.pnlSuperior->geometry(), QRect(0, 0, 640, alto));
    EXPECT_EQ(j.pnlInferior->geometry(), QRect(0, 400 - baixo, 640, baixo));
    EXPECT_EQ(j.grdBase->geometry(), QRect(0, alto, 640, 400 - alto - baixo));
    EXPECT_GT(j.btnCancelar->width(), 0);
    EXPECT_TRUE(j.pnlInferior->rect().contains(j.btnConfigurar->geometry()));

    auto *lateral = new QWidget(&j);
    ui::setWidth(lateral, 150);
    ui::setAlign(lateral, ui::Align::Right);
    lateral->show();
    auto *barra = new ui::Splitter(&j);
    ui::setLeft(barra, 0);
    ui::setAlign(barra, ui::Align::Right);
    barra->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(lateral->geometry(), QRect(490, alto, 150, 400 - alto - baixo)) << "between the bars";
    EXPECT_EQ(j.grdBase->geometry(), QRect(0, alto, 640 - 153, 400 - alto - baixo));
    EXPECT_EQ(j.pnlSuperior->width(), 640);
    EXPECT_EQ(j.pnlInferior->width(), 640);

    // The grid wrapped in a panel that takes its place.
    auto *externo = new QWidget(&j);
    ui::setBounds(externo, ui::bounds(j.grdBase));
    ui::setAlign(externo, ui::Align::Client);
    externo->show();
    ui::setParentControl(j.grdBase, externo);
    QCoreApplication::processEvents();
    EXPECT_EQ(externo->geometry(), QRect(0, alto, 640 - 153, 400 - alto - baixo));
    EXPECT_EQ(j.grdBase->parentWidget(), externo);
    EXPECT_TRUE(j.grdBase->isVisible());
    EXPECT_EQ(j.grdBase->geometry(), externo->rect()) << "still client-aligned in its new parent";
    EXPECT_EQ(j.grdBase->datasetModel()->rowCount(), 6);

    j.resize(800, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(j.grdBase->size(), QSize(800 - 153, 500 - alto - baixo));
    EXPECT_EQ(j.pnlInferior->geometry(), QRect(0, 500 - baixo, 800, baixo));
}

}
