// Series of values kept in one text column: their stored form, the dialog's limits and the
// drop-down of a bound control that opens it.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/dialogos/EdicaoSerie.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/ModuloConectado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

TEST(SerieTest, StoredFormWritesAndReadsBack)
{
    // The table is checked both ways: the list must write exactly the text, and the text must read
    // back as the same list.
    struct Caso {
        const char *nome;
        QStringList elementos;
        const char *texto;
    };
    // Quoting is decided element by element. A blank, a quote or a separator inside calls for
    // quotes, and an inner quote is doubled: a"b becomes "a""b". An empty element between others
    // is written as nothing, but a lone empty element needs its pair of quotes.
    const Caso casos[] = {
        {"empty list", {}, ""},
        {"one empty element", {QString()}, "\"\""},
        {"plain", {"Ativo", "Inativo"}, "Ativo,Inativo"},
        {"blank quoted, second bare", {"Em uso", "Baixado"}, "\"Em uso\",Baixado"},
        {"quote and separator inside", {"a\"b", "c,d"}, "\"a\"\"b\",\"c,d\""},
        {"empty between", {"a", "", "b"}, "a,,b"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(EscreverSerie(c.elementos), QString::fromUtf8(c.texto));
        EXPECT_EQ(LerSerie(QString::fromUtf8(c.texto)), c.elementos);
    }
    // Read only: what another program may have written.
    EXPECT_EQ(LerSerie(QStringLiteral("Em uso,Baixado")), (QStringList{"Em", "uso", "Baixado"}));
    // Blanks around a comma belong to the separator, while a comma at the end opens one more,
    // empty element.
    EXPECT_EQ(LerSerie(QStringLiteral("  a , b,")), (QStringList{"a", "b", ""}));
    // With the default comma the semicolon is ordinary text, so the quote falls in the middle of
    // an element. There it is kept as a character and does not protect the blank, which splits the
    // text in two.
    EXPECT_EQ(LerSerie(QStringLiteral("x;\"y z\"")), (QStringList{"x;\"y", "z\""}));
    // Given the semicolon as separator, the same quote now starts an element, so it is removed and
    // the blank inside it is kept.
    EXPECT_EQ(LerSerie(QStringLiteral("x;\"y z\""), u';'), (QStringList{"x", "y z"}));
}

class EdicaoSerieTest : public ::testing::Test {
protected:
    // OK pressed on the rows given; the error shown, if any.
    QString Confirmar(const QStringList &linhas, int maxElemento, int tamanhoMaximo, int &resultado)
    {
        TEdicaoSerie dialogo;
        dialogo.DefinirLimites(maxElemento, tamanhoMaximo);
        dialogo.DefinirElementos(linhas);
        // The presenter lives as long as the test and Confirmar runs several times in it. Without
        // clearing, front() would return the message of an earlier call.
        presenter.shown.clear();
        // Stays at -1 when the dialog never emits finished, which is how the tests see that it
        // remained open.
        resultado = -1;
        // Capturing by reference is sound here because the connection dies with the local dialog,
        // before the caller's variable does.
        QObject::connect(&dialogo, &QDialog::finished, [&](int r) { resultado = r; });
        dialogo.btnOk->click();
        return presenter.shown.empty() ? QString() : presenter.shown.front().message.text;
    }
    ui::RecordingPresenter presenter;
};

// The first limit applies to each element and the second to the whole series with its separators;
// 0 turns either one off.
TEST_F(EdicaoSerieTest, OkChecksTheLimitsAndStaysOpenOnAFailure)
{
    int resultado = 0;
    // 21 characters against 20, so the message asks for 1 to be removed and quotes the element.
    EXPECT_EQ(Confirmar({QStringLiteral("123456789012345678901")}, 20, 0, resultado),
              QStringLiteral("Cada elemento da série não pode ter mais de 20 caracteres, retirar 1 em '123456789012345678901'"));
    EXPECT_EQ(resultado, -1);
    // 4 + 5 and one separator make 10, exactly the limit, which still passes. With 6 in the second
    // row the total is 11 and OK is refused.
    EXPECT_EQ(Confirmar({QStringLiteral("1234"), QStringLiteral("12345")}, 0, 10, resultado), QString());
    EXPECT_EQ(resultado, int(ui::ModalResult::Ok));
    EXPECT_EQ(Confirmar({QStringLiteral("1234"), QStringLiteral("123456")}, 0, 10, resultado),
              QStringLiteral("A série não pode ter mais de 10 caracteres, retirar 1"));
    EXPECT_EQ(resultado, -1);
    EXPECT_EQ(Confirmar({}, 20, 10, resultado), QString());
    EXPECT_EQ(resultado, int(ui::ModalResult::Ok));
}

TEST_F(EdicaoSerieTest, EditarSerieGivesTheRowsBackOnOkAndNothingOnCancel)
{
    QString texto = QStringLiteral("Ativo,\"Em uso\"");
    QStringList vistos;
    {
        // Takes the place of the modal loop while in scope: the callback plays the user and its
        // return value is the modal result. The inner block ends it before the cancelling runner
        // is installed.
        ui::ScopedModalRunner operador([&](QWidget *w) {
            auto *d = qobject_cast<TEdicaoSerie *>(w);
            // EXPECT and an explicit return, because the ASSERT macros cannot be used in a lambda
            // that returns a value.
            EXPECT_TRUE(d);
            if (!d)
                return int(ui::ModalResult::Cancel);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Elementos da série"));
            vistos = d->Elementos();
            // The grid already has spare rows after the two loaded ones. Filling row 3 and
            // skipping row 2 leaves an empty element between them, hence the two commas in the
            // resulting text.
            d->grdSerie->item(3, 0)->setText(QStringLiteral("Baixado"));
            // Enter confirms as it stands, past the limits too.
            d->show();
            QTest::keyClick(d, Qt::Key_Return);
            return d->result();
        });
        // Ativo alone has 5 characters against a limit of 3, so a confirmation that checked the
        // limits could not return true here.
        EXPECT_TRUE(EditarSerie(texto, 3, 5));
    }
    EXPECT_EQ(vistos, (QStringList{"Ativo", "Em uso"}));
    EXPECT_EQ(texto, QStringLiteral("Ativo,\"Em uso\",,Baixado"));

    ui::ScopedModalRunner desiste([](QWidget *) { return int(ui::ModalResult::Cancel); });
    EXPECT_FALSE(EditarSerie(texto, 0, 0));
    EXPECT_EQ(texto, QStringLiteral("Ativo,\"Em uso\",,Baixado"));
}

// The predefined dialog takes only the allowed values, trims, drops trailing empty rows and
// checks the whole series' length with the separators between the rows.
TEST_F(EdicaoSerieTest, PreDefinidaSoAceitaOsValoresPermitidos)
{
    TEdicaoSeriePreDefinida dialogo;
    dialogo.DefinirOpcoes({QStringLiteral("Filtro"), QStringLiteral("Óleo"), QStringLiteral("Pneu usado")});
    dialogo.DefinirElementos({QStringLiteral("Óleo"), QStringLiteral("Filtro")});
    ASSERT_EQ(dialogo.grdSerie->rowCount(), 2);
    auto *lista = qobject_cast<QComboBox *>(dialogo.grdSerie->cellWidget(0, 0));
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(lista->isEditable()) << "a typed value outside the list is never taken";
    // Three options and a blank entry ahead of them, so index 3 below is the third option, Pneu
    // usado.
    EXPECT_EQ(lista->count(), 4);
    dialogo.AdicionarLinha();
    qobject_cast<QComboBox *>(dialogo.grdSerie->cellWidget(2, 0))->setCurrentIndex(3);
    dialogo.AdicionarLinha();  // left empty: dropped
    EXPECT_EQ(dialogo.Elementos(), (QStringList{QStringLiteral("Óleo"), QStringLiteral("Filtro"), QStringLiteral("Pneu usado")}));

    // The empty fourth row is missing from Elementos, yet its separator still counts in the
    // length. Without it the total would be 22 and the last case would pass.
    struct Caso {
        int limite;
        const char *mensagem;
    };
    // 4 + 6 + 10 and the three separators of four rows: 23
    for (const Caso &c : {Caso{23, ""}, Caso{0, ""}, Caso{22, "A série não pode ter mais de 22 caracteres, retirar 1"}}) {
        SCOPED_TRACE(c.limite);
        dialogo.DefinirLimite(c.limite);
        presenter.shown.clear();
        int resultado = -1;
        // The dialog outlives each round but resultado does not, so the connection is cut before
        // the round ends; otherwise the next click would write to a dead variable.
        const auto ligacao = QObject::connect(&dialogo, &QDialog::finished, [&](int r) { resultado = r; });
        dialogo.btnOk->click();
        QObject::disconnect(ligacao);
        EXPECT_EQ(presenter.shown.empty() ? QString() : presenter.shown.front().message.text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(resultado, *c.mensagem ? -1 : int(ui::ModalResult::Ok));
    }
}

class SerieNoCampo : public ModuloConectado {};

// The drop-down of a control bound to a column writes the column and always ends silently.
TEST_F(SerieNoCampo, DropDownWritesTheBoundFieldAndAborts)
{
    Criar(QStringLiteral("CREATE TABLE ResultadoDoCampo(Id INT, Resultado VARCHAR(30)); INSERT INTO ResultadoDoCampo VALUES (1, 'Bom');"));
    db::Dataset servico(QStringLiteral("ResultadoDoCampo"));
    servico.setConnection(&ModuloDados->Empresa);
    servico.setSql(QStringLiteral("SELECT Id, Resultado FROM ResultadoDoCampo"));
    servico.open();
    db::DataSource fonte(&servico);
    QLineEdit controle;
    auto *ligacao = new ui::FieldLink(&controle);
    ligacao->setDataSource(&fonte);
    ligacao->setFieldName(QStringLiteral("Resultado"));
    // Receives the dialog's result, not a limit. It is kept outside the callback because the call
    // under test ends by throwing and returns nothing.
    int limite = -1;
    ui::ScopedModalRunner operador([&](QWidget *w) {
        auto *d = qobject_cast<TEdicaoSerie *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        d->grdSerie->item(1, 0)->setText(QStringLiteral("Ruim"));
        d->btnOk->click();
        limite = d->result();
        return d->result();
    });
    EXPECT_THROW(EditarElementosDaSerie(&controle, 20), EAbort);
    EXPECT_EQ(limite, int(ui::ModalResult::Ok));
    // The new value sits in the open edit; posting it is left to whoever owns the dataset.
    EXPECT_EQ(servico.state(), db::DatasetState::Edit);
    EXPECT_EQ(servico.fieldByName(QStringLiteral("Resultado")).asString(), QStringLiteral("Bom,Ruim"));

    // A control with no link to a field ends with the same exception.
    QLineEdit solto;
    EXPECT_THROW(EditarElementosDaSerie(&solto, 20), EAbort);
}

TEST_F(SerieNoCampo, PreDefinidaEscreveOCampoComOsValoresDaConsulta)
{
    Criar(QStringLiteral("CREATE TABLE ResultadoDoCampo2(Id INT, Tipos VARCHAR(30)); INSERT INTO ResultadoDoCampo2 VALUES (1, 'Filtro');"
                         "CREATE TABLE Tipos2(Tipo VARCHAR(20)); INSERT INTO Tipos2 VALUES ('Filtro'), ('Óleo lubrificante');"));
    db::Dataset servico(QStringLiteral("ResultadoDoCampo2"));
    servico.setConnection(&ModuloDados->Empresa);
    servico.setSql(QStringLiteral("SELECT Id, Tipos FROM ResultadoDoCampo2"));
    servico.open();
    // Handed over without being opened, and its rows must still reach the dialog as options. ORDER
    // BY fixes their order, on which the index chosen below depends.
    db::Dataset tipos(QStringLiteral("Tipos2"));
    tipos.setConnection(&ModuloDados->Empresa);
    tipos.setSql(QStringLiteral("SELECT Tipo FROM Tipos2 ORDER BY Tipo"));
    db::DataSource fonte(&servico);
    QLineEdit controle;
    auto *ligacao = new ui::FieldLink(&controle);
    ligacao->setDataSource(&fonte);
    ligacao->setFieldName(QStringLiteral("Tipos"));
    QStringList permitidos;
    ui::ScopedModalRunner operador([&](QWidget *w) {
        auto *d = qobject_cast<TEdicaoSeriePreDefinida *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        permitidos = d->Opcoes();
        d->AdicionarLinha();
        // Entry 0 is the blank one, so 2 is the second option, Óleo lubrificante. Its blank is why
        // the column ends up with quotes around it.
        qobject_cast<QComboBox *>(d->grdSerie->cellWidget(1, 0))->setCurrentIndex(2);
        d->btnOk->click();
        return d->result();
    });
    EXPECT_THROW(EditarElementosDaSeriePreDefinida(&controle, tipos), EAbort);
    EXPECT_EQ(permitidos, (QStringList{QStringLiteral("Filtro"), QStringLiteral("Óleo lubrificante")}));
    EXPECT_EQ(servico.fieldByName(QStringLiteral("Tipos")).asString(), QStringLiteral("Filtro,\"Óleo lubrificante\""));
}

}
