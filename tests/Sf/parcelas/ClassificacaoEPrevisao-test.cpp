// The classification mode and the forecast features by kind and parameter, the summary of a
// line's forecast, and the sum of the categories.
#include "Sf/parcelas/ClassificacaoEPrevisao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/ObjetosDoEditor.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "platform/ui/Modal.h"

#include <memory>

using namespace sf;

namespace classificacao_teste {

// Plain functions are checked first with literal arguments, then the PrevisaoNoEditor fixture
// drives the real editor and its classification dialog against the connected test database. Rows
// go in by SQL and their keys are read back. Parameters are set before an editor is built, since
// the checks on its labels follow construction directly. The later tests click the editor's
// buttons or open the dialog by hand, then read the category and cost centre datasets to see what
// reached them.
TEST(ClassificacaoEPrevisao, ModoDaClassificacao)
{
    // Kind 36 is by category even with the flag off and kind 35 is not even with it on. Kind 14
    // stands for the kinds that follow the flag, so it is tried both ways.
    EXPECT_TRUE(ClassificacaoPorCategoriaConfigurada(36, false));
    EXPECT_FALSE(ClassificacaoPorCategoriaConfigurada(35, true));
    EXPECT_TRUE(ClassificacaoPorCategoriaConfigurada(14, true));
    EXPECT_FALSE(ClassificacaoPorCategoriaConfigurada(14, false));
}

TEST(ClassificacaoEPrevisao, RecursosDePrevisaoPorTipo)
{
    struct Caso {
        int tipo;
        bool receber;
        const char *usar;
        bool ativa;
    };
    // "P" switches the forecast on for payables and "R" for receivables: kind 14 as a receivable
    // is off with "P" and on with "R". "S" serves both sides, yet kinds 13 and 35 stay off under
    // it. The values "s" and " S " must count as "S", so case and surrounding blanks may not
    // matter.
    const Caso casos[] = {{14, true, "P", false}, {1, false, "P", true}, {14, true, "R", true},  {7, false, "R", false},
                          {7, false, "s", true},  {40, false, "S", true}, {13, true, "S", false}, {35, false, "S", false},
                          {0, true, "N", false},  {47, false, " S ", true}};
    for (const Caso &c : casos)
        EXPECT_EQ(PrevisaoAtivaDoTipo(c.tipo, c.receber, QString::fromLatin1(c.usar)), c.ativa) << c.tipo << " " << c.usar;
}

TEST(ClassificacaoEPrevisao, TextoDaPrevisao)
{
    // Number 0 means no forecast: the text is empty although a description, a value and a date are
    // given.
    EXPECT_EQ(InfoPrevisao(0, QStringLiteral("Aluguel"), 10, QDate(2026, 5, 1)), QString());
    const QString texto = InfoPrevisao(12, QStringLiteral("Aluguel"), 1234.5, QDate(2026, 5, 1));
    // The text is checked in three pieces, which leaves the spacing between the currency sign and
    // the amount open. 1234.5 must come out with a thousands point and two decimals, and the date
    // as day/month/year before the number.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Aluguel R$"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234,50"))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("01/05/2026 nº12"))) << texto.toStdString();
}

class PrevisaoNoEditor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The personalizations are switched off on both sides of a test, so a test neither starts
        // with one left on nor leaves one on for the next.
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
};

TEST_F(PrevisaoNoEditor, RotulosESomaDasCategorias)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarPrevisão", "P"));
    {
        // The inner scope destroys the payable editor before the receivable one is built. With the
        // parameter at "P", the two sides must differ: the payable shows the short label and
        // lblRealizar, the receivable neither.
        TEdicaoDocFinanceiro pagar(nullptr, 1, 1, QStringLiteral("DOCPAG"));
        ASSERT_FALSE(pagar.NaoInicializado());
        EXPECT_EQ(pagar.lblNumint->text(), QString::fromUtf8("Nºi."));
        // The editor is not shown in this test, so isVisible() would be false for its children
        // whatever the rule decided. isHidden() tells whether the label itself was hidden.
        EXPECT_FALSE(pagar.lblRealizar->isHidden());
    }
    TEdicaoDocFinanceiro receber(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(receber.NaoInicializado());
    EXPECT_NE(receber.lblNumint->text(), QString::fromUtf8("Nºi."));
    EXPECT_TRUE(receber.lblRealizar->isHidden());

    // Issue and due dates differ on purpose: the summary below must end in 01/06/2026, the due
    // date, and 01/05/2026 would fail.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCREC (Tipo, DATAEMI, DATAVENC, VALORLCTO, VALOR, HISTORICO) values "
                                                "('Previsão', '2026-05-01', '2026-06-01', 80, 80, 'Aluguel')"));
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select max(NUMINT) from DOCREC"));
    d.open();
    const int previsao = d.field(0).asInteger();
    EXPECT_TRUE(InfoPrevisaoDoDocumento(receber, previsao).endsWith(QStringLiteral("01/06/2026 nº%1").arg(previsao)));
    // A number with no document behind it must not fail. It gives the same text as an empty
    // description, a zero value and a null date.
    EXPECT_EQ(InfoPrevisaoDoDocumento(receber, previsao + 1000), InfoPrevisao(previsao + 1000, QString(), 0, QDate()));

    db::Dataset *categorias = receber.Conjunto(QStringLiteral("qryDocpagev"));
    ASSERT_NE(categorias, nullptr);
    if (!categorias->isActive())
        categorias->open();
    // 10 + 20.5 + 30.25 = 60.75, and these values are exact in binary, so the sum carries no
    // rounding error.
    for (double v : {10.0, 20.5, 30.25}) {
        categorias->append();
        categorias->fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("1"));
        categorias->fieldByName(QStringLiteral("VALOR")).setValue(v);
        categorias->post();
    }
    // The cursor is put on the middle line. A sum that left it on the first line would read 10
    // afterwards, and one that left it on the last would read 30.25, so 20.5 proves the position
    // was restored.
    categorias->first();
    categorias->next();
    EXPECT_DOUBLE_EQ(SomarCategorias(*categorias), 60.75);
    EXPECT_DOUBLE_EQ(categorias->fieldByName(QStringLiteral("VALOR")).asFloat(), 20.5) << "back on the line it was";
}

// The classification tab's buttons: "&Nova..." opens the dialog on a stored document, whose
// category takes the document's value and its table's cost centres, and puts the document into
// editing; "&Alterar..." changes the line's value and "E&xcluir" takes the line with its cost
// centres.
TEST_F(PrevisaoNoEditor, BotoesDaClassificacaoAbremODialogo)
{
    // The category is coded 40/60 after its split: 40 % to A and 60 % to B, which together cover
    // the whole value.
    for (const auto &[centro, perc] : {std::pair{"A", 40.0}, {"B", 60.0}})
        ModuloDados->Empresa.execute(
            QStringLiteral("insert into RatCCCat (CONTAEV, CONTACC, PERCENTUAL) values ('40/60', '%1', %2)").arg(QLatin1String(centro)).arg(perc));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (Tipo, DATAEMI, VALORLCTO, VALOR, SITPGTO) values "
                                                "('Adiantamento', '2026-03-02', 100, 100, 'P')"));
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select max(NUMINT) from DOCPAG"));
    d.open();
    const int numint = d.field(0).asInteger();
    TEdicaoDocFinanceiro e(nullptr, 40, 2, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e.NaoInicializado());
    e.DefinirTextoDaChave(QString::number(numint));
    e.BuscarRegistroDaChave();
    // The document must be at rest here, otherwise the Edit state checked after the first click
    // would prove nothing about the button.
    ASSERT_EQ(e.TabelaEdicao.state(), db::DatasetState::Browse);
    auto *nova = e.findChild<QPushButton *>(QStringLiteral("btnNovaClassificacao"));
    auto *alterar = e.findChild<QPushButton *>(QStringLiteral("btnAlterarClassificacao"));
    auto *excluir = e.findChild<QPushButton *>(QStringLiteral("btnExcluirClassificacao"));
    ASSERT_TRUE(nova && alterar && excluir);
    EXPECT_EQ(nova->text(), QStringLiteral("&Nova..."));

    // The clicks below open a modal dialog, and this handler plays the user: it fills the dialog
    // in, presses OK and hands back its result. It is declared before the first click and stays in
    // scope through the last. A widget of another class is answered with Rejected.
    ui::ScopedModalRunner dialogo([&](QWidget *w) {
        auto *cls = qobject_cast<TEdicaoDocFinanceiroCls *>(w);
        if (!cls)
            return int(QDialog::Rejected);
        // One handler serves both buttons. For a new line the value must already be the document's
        // 100 and just the category is typed; for an existing line the value becomes 50 and
        // btnRatear is pressed before OK, so the cost centres are shared out again.
        if (cls->NovaLinha) {
            EXPECT_DOUBLE_EQ(cls->qryEV.fieldByName(QStringLiteral("VALOR")).asFloat(), 100.0);
            cls->qryEV.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("40/60"));
        } else {
            cls->qryEV.fieldByName(QStringLiteral("VALOR")).setValue(50.0);
            cls->btnRatear->click();
        }
        cls->btnOk->click();
        return cls->result();
    });
    nova->click();
    db::Dataset &categorias = *e.Conjunto(QStringLiteral("qryDocpagev"));
    db::Dataset &centros = *e.Conjunto(QStringLiteral("qryDocpagcc"));
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Edit) << "the document goes into editing";
    EXPECT_EQ(categorias.recordCount(), 1);
    EXPECT_EQ(categorias.fieldByName(QStringLiteral("CONTAEV")).asString(), QStringLiteral("40/60"));
    // QString::number ignores the locale, so the expected texts use a decimal point. The walk
    // leaves the cost centre dataset at its end, and each call starts again from the first row.
    const auto linhas = [&] {
        QStringList r;
        for (centros.first(); !centros.eof(); centros.next())
            r << centros.fieldByName(QStringLiteral("CONTACC")).asString() + u' ' +
                     QString::number(centros.fieldByName(QStringLiteral("VALOR")).asFloat(), 'f', 2);
        return r;
    };
    // 40 % and 60 % of 100 give 40 and 60; after the change to 50 the same shares give 20 and 30.
    EXPECT_EQ(linhas(), (QStringList{"A 40.00", "B 60.00"}));
    alterar->click();
    EXPECT_DOUBLE_EQ(categorias.fieldByName(QStringLiteral("VALOR")).asFloat(), 50.0);
    EXPECT_EQ(linhas(), (QStringList{"A 20.00", "B 30.00"}));
    excluir->click();
    EXPECT_TRUE(categorias.isEmpty());
    EXPECT_TRUE(centros.isEmpty());
}

// A changed line shows each cost centre's description, the works' name and the forecast it
// consumes; Enter walks the boxes, and leaves the grid only from the description of a blank line.
TEST_F(PrevisaoNoEditor, ODialogoMostraAsDescricoesEOEnterSegueAsRegras)
{
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('ADM', 'Administração', 'N');\n"
        "insert into Obra (\"Número\", Nome) values (7, 'Ponte do rio');\n"
        "insert into rateio (\"Código\", \"Descrição\") values ('R1', 'Meio a meio');\n"
        "insert into DOCPAG (Tipo, DATAEMI, DATAVENC, VALORLCTO, VALOR, HISTORICO) values "
        "('Previsão', '2026-05-01', '2026-06-01', 80, 80, 'Aluguel')"));
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select max(NUMINT) from DOCPAG"));
    d.open();
    const int previsao = d.field(0).asInteger();
    CriarMDConsultas();
    // The destructor releases the queries module even when an ASSERT returns early. Being declared
    // before the datasets and the dialog, the guard is destroyed after them, so the dialog is gone
    // by the time the module goes.
    struct Liberar {
        ~Liberar() { LiberarMDConsultas(); }
    } liberar;

    db::Dataset categorias, centros;
    // These datasets live in memory without a connection, so their fields are declared by hand
    // before open(). They stand in for the editor's two lists and let the dialog be tested without
    // an editor.
    categorias.setLocal(true);
    categorias.addField(QStringLiteral("CONTAEV"), db::FieldType::String, 20);
    categorias.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    centros.setLocal(true);
    centros.addField(QStringLiteral("CONTAEV"), db::FieldType::String, 20);
    centros.addField(QStringLiteral("CONTACC"), db::FieldType::String, 20);
    centros.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    centros.addField(QStringLiteral("NUMPREV"), db::FieldType::Integer);
    centros.addField(QStringLiteral("Obra"), db::FieldType::Integer);
    categorias.open();
    centros.open();
    categorias.append();
    categorias.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("1.1"));
    categorias.fieldByName(QStringLiteral("VALOR")).setValue(80.0);
    categorias.post();
    centros.append();
    centros.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("1.1"));
    centros.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("ADM"));
    centros.fieldByName(QStringLiteral("VALOR")).setValue(80.0);
    centros.fieldByName(QStringLiteral("NUMPREV")).setValue(previsao);
    centros.fieldByName(QStringLiteral("Obra")).setValue(7);
    centros.post();

    TEdicaoDocFinanceiroCls cls(nullptr, false, true);
    QStringList titulos;
    // A selected() entry is a tab-separated text whose third part, index 2, is the column title.
    for (const QString &c : cls.grdCC->selected())
        titulos << c.section(u'\t', 2, 2);
    EXPECT_EQ(titulos, (QStringList{"Centro de Custo", "Descrição", "Obra", "Nome", "Valor", "Previsão"}));
    cls.AlterarClassificacao(categorias, centros, 80);
    ASSERT_EQ(cls.qryCC.recordCount(), 1);
    EXPECT_EQ(cls.qryCC.fieldByName(QStringLiteral("DESCCC")).asString(), QString::fromUtf8("Administração"));
    EXPECT_EQ(cls.qryCC.fieldByName(QStringLiteral("NomeObra")).asString(), QStringLiteral("Ponte do rio"));
    // The expected text comes from InfoPrevisao itself, so this checks which number, description,
    // value and due date are looked up, not their formatting.
    EXPECT_EQ(cls.qryCC.fieldByName(QStringLiteral("InfoPrev")).asString(),
              InfoPrevisao(previsao, QStringLiteral("Aluguel"), 80, QDate(2026, 6, 1)));
    // the apportionment list follows the typed code and puts its own code in the box
    cls.edtRateioVinc->setText(QStringLiteral("r1"));
    EXPECT_EQ(cls.cbxRateioVinc->currentText(), QStringLiteral("Meio a meio"));
    // Qt does not emit activated() when the index is set by code, so the test emits it to act as a
    // user's choice. Entry 0 must empty the code box.
    cls.cbxRateioVinc->setCurrentIndex(0);
    emit cls.cbxRateioVinc->activated(0);
    EXPECT_EQ(cls.edtRateioVinc->text(), QString());

    cls.show();
    // Focus is given while the window's events are handled, so they have to run before hasFocus()
    // can be asked.
    QApplication::processEvents();
    ASSERT_TRUE(cls.edtConta->hasFocus());
    const auto enter = [](QWidget *w) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &tecla);
    };
    enter(cls.edtConta);
    EXPECT_TRUE(cls.edtDescricao->hasFocus()) << "Enter goes on as Tab, not to OK";
    EXPECT_TRUE(cls.isVisible());
    // a line with a cost centre: Enter stays in the grid
    cls.grdCC->setFocus();
    // Column 1 is the description, the column from which Enter may leave the grid. This line has a
    // cost centre, so the focus must stay.
    cls.grdCC->setCurrentIndex(cls.grdCC->model()->index(0, 1));
    enter(cls.grdCC);
    EXPECT_TRUE(cls.grdCC->hasFocus());
    // a blank new line: Enter on its description leaves the grid for OK, taking the line away
    cls.qryCC.append();
    // recNo() counts from 1 and model rows from 0, hence the subtraction.
    cls.grdCC->setCurrentIndex(cls.grdCC->model()->index(cls.qryCC.recNo() - 1, 1));
    enter(cls.grdCC);
    EXPECT_TRUE(cls.btnOk->hasFocus());
    EXPECT_EQ(cls.qryCC.recordCount(), 1);
    cls.hide();
}

} // namespace classificacao_teste
