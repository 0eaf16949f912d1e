// The column dialog: the SQL type of a type text, a column added or altered and dropped as the
// catalogue finds it, a characteristic's column dropped with its row or not at all, and the
// type names and values the other windows read fields by.
#include "Repositorio/custom/PedeNovaColuna.h"
#include "Repositorio/custom/ManutencaoCamposExtras.h"
#include "Repositorio/custom/ValidacaoDeExpressao.h"
#include "support/ModuloConectado.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Catalog.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// The declared type as both engines spell it.
QString Normalizado(QString tipo)
{
    // Upper case first, because the prefixes below are written that way and the comparison is
    // case-sensitive.
    tipo = tipo.toUpper();
    // Replaces the leading name and keeps the rest: "numeric(10,2)" becomes "DEC(10,2)" and
    // "character varying(20)" becomes "VARCHAR(20)". No replacement begins with another name of
    // the list, so a text is changed at most once; a type not listed comes back just in upper
    // case.
    for (const auto &[de, para] : {std::pair{"NUMERIC", "DEC"}, std::pair{"DECIMAL", "DEC"}, std::pair{"NVARCHAR", "VARCHAR"},
                                   std::pair{"CHARACTER VARYING", "VARCHAR"}, std::pair{"INTEGER", "INT"},
                                   std::pair{"TIMESTAMP", "DATETIME"}})
        if (tipo.startsWith(QLatin1String(de)))
            tipo = QLatin1String(para) + tipo.mid(int(strlen(de)));
    return tipo;
}

// Fixture with a small table whose columns differ in what holds them: Codigo is the key, Nome is
// used by an index, and Cor and Data are free. The tests run the dialogs on extra and then read
// the catalogue to see what really changed.
class PedeNovaColuna : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal failure inside the base's SetUp returns from that function alone, so it has to
        // be asked for here before the connection is used.
        if (HasFatalFailure())
            return;
        ModuloDados->Empresa.execute(QStringLiteral("create table Extra (Codigo integer primary key, Nome varchar(20) null, "
                                                    "Cor varchar(10) null, Data datetime null)"));
        // This index is what makes Nome impossible to remove in RemoveSoOQueNadaUsa.
        ModuloDados->Empresa.execute(QStringLiteral("create index ExtraNome on Extra (Nome)"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into Extra (Codigo, Nome, Cor, Data) values (1, 'um', 'Azul', '2024-05-06')"));
        extra.setConnection(&ModuloDados->Empresa);
        extra.setSql(QStringLiteral("select * from Extra"));
        extra.open();
    }

    static QString Declarado(const QString &coluna)
    {
        for (const db::ColumnInfo &c : ModuloDados->Empresa.catalog().columns(QStringLiteral("Extra")))
            if (c.name.compare(coluna, Qt::CaseInsensitive) == 0)
                return Normalizado(c.declaredType);
        return QStringLiteral("<none>");
    }
    static int Linhas(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        // Takes the first field of the first row, so the query must be one that returns a row, as
        // a count does.
        return q.field(0).asInteger();
    }

    db::Dataset extra{QStringLiteral("qryExtra")};
};

// The length matters just for text and for numbers with decimals: "Numérico" of 10 with 0 decimals
// is INT, and with 2 it is DEC(10,2). Names are matched with their case, so "caracter" is unknown
// like "Q", and an unknown type gives an empty text rather than an error.
TEST_F(PedeNovaColuna, TipoSQLDeCadaTexto)
{
    struct Caso {
        const char *tipo;
        int tamanho, decimais;
        const char *sql;
    } casos[] = {{"Numérico", 10, 0, "INT"},   {"Numérico", 10, 2, "DEC(10,2)"}, {"N", 8, 3, "DEC(8,3)"},
                 {"Caracter", 20, 0, "VARCHAR(20)"}, {"C", 3, 0, "VARCHAR(3)"},   {"Data", 1, 0, "DATETIME"},
                 {"Texto", 1, 0, "TEXT"},      {"M", 1, 0, "TEXT"},             {"T", 1, 0, "TEXT"},
                 {"S", 1, 0, "INT"},           {"I", 1, 0, "INT"},              {"Blob", 5, 0, "IMAGE"},
                 {"Binário", 5, 0, "IMAGE"},   {"caracter", 5, 0, ""},          {"Q", 5, 0, ""}};
    for (const Caso &c : casos)
        EXPECT_EQ(ObterTipoSQLDaColuna(QString::fromUtf8(c.tipo), c.tamanho, c.decimais), QString::fromUtf8(c.sql)) << c.tipo;
}

// The same dialog call adds a column the table lacks and alters one it has. The cases run in order
// on one table: the last one turns the Valor added by the second from DEC(10,2) into VARCHAR(12).
TEST_F(PedeNovaColuna, DialogoAcrescentaEAlteraAColuna)
{
    struct Caso {
        const char *nome, *tipo;
        int tamanho, decimais;
        const char *declarado;
    } casos[] = {{"Qtde", "Numérico", 10, 0, "INT"},
                 {"Valor", "Numérico", 10, 2, "DEC(10,2)"},
                 {"Cor", "Caracter", 30, 0, "VARCHAR(30)"},   // the table has it: altered
                 {"Valor", "Caracter", 12, 0, "VARCHAR(12)"}};
    for (const Caso &c : casos) {
        TPedeNovaColuna dialogo;
        // Stands in for the operator: it runs when the dialog would be shown, fills in the fields
        // and accepts. The dialog's fields can therefore be set after AcrescentarColuna has
        // prepared them.
        ui::ScopedModalRunner executor([&](QWidget *) {
            dialogo.edtNome->setText(QString::fromUtf8(c.nome));
            dialogo.edtTipo->setCurrentText(QString::fromUtf8(c.tipo));
            dialogo.edtComprimento->setValue(c.tamanho);
            dialogo.edtDecimais->setValue(c.decimais);
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(dialogo.AcrescentarColuna(extra)) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(Declarado(QString::fromUtf8(c.nome)), QString::fromUtf8(c.declarado)) << c.nome;
    }
    // Cor was widened from 10 to 30 by the third case, and its 'Azul' must have come through the
    // change.
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from Extra where Cor = 'Azul'")), 1) << "the rows keep their values";

    TPedeNovaColuna dialogo;
    ui::ScopedModalRunner cancelar([](QWidget *) { return int(QDialog::Rejected); });
    EXPECT_FALSE(dialogo.AcrescentarColuna(extra));
}

TEST_F(PedeNovaColuna, TipoHabilitaComprimentoEDecimais)
{
    TPedeNovaColuna dialogo;
    EXPECT_FALSE(dialogo.btnOK->isEnabled());
    // A name made of spaces counts as empty and must leave the button disabled.
    dialogo.edtNome->setText(QStringLiteral("  "));
    EXPECT_FALSE(dialogo.btnOK->isEnabled());
    dialogo.edtNome->setText(QStringLiteral("X"));
    EXPECT_TRUE(dialogo.btnOK->isEnabled());
    // Decimals are open for numbers alone. Blob leaves the length open although its SQL type comes
    // out as IMAGE whatever the length.
    struct Caso {
        const char *tipo;
        bool comprimento, decimais;
    } casos[] = {{"Caracter", true, false}, {"Numérico", true, true}, {"Data", false, false}, {"Texto", false, false},
                 {"Blob", true, false}};
    for (const Caso &c : casos) {
        dialogo.edtTipo->setCurrentText(QString::fromUtf8(c.tipo));
        EXPECT_EQ(dialogo.edtComprimento->isEnabled(), c.comprimento) << c.tipo;
        EXPECT_EQ(dialogo.edtDecimais->isEnabled(), c.decimais) << c.tipo;
    }
}

// A column goes only when nothing uses it and the operator agrees. The test tries an indexed
// column, a free one with the answer No, the same one with Yes, and the key.
TEST_F(PedeNovaColuna, RemoveSoOQueNadaUsa)
{
    QStringList oferecidas;
    // Runs the whole removal for one column with Yes queued as the answer, and notes the columns
    // the dialog offered along the way. The answer must be queued before the call, because the
    // question comes up inside it.
    auto remover = [&](const QString &coluna) {
        TPedeNovaColuna dialogo;
        ui::ScopedModalRunner executor([&](QWidget *) {
            oferecidas.clear();
            for (int i = 0; i < dialogo.edtColunaRemover->count(); ++i)
                oferecidas << dialogo.edtColunaRemover->itemText(i);
            dialogo.edtColunaRemover->setCurrentText(coluna);
            EXPECT_TRUE(dialogo.btnOK->isEnabled());
            return int(QDialog::Accepted);
        });
        // Clears the messages of earlier calls, so the texts checked afterwards belong to this
        // removal alone.
        presenter.shown.clear();
        presenter.answers << ui::ModalResult::Yes;
        // The 1 is the first column to offer, counted from 0, so Codigo is left out and the list
        // starts at Nome after its prompt entry.
        return dialogo.RemoverColuna(extra, 1);
    };
    EXPECT_FALSE(remover(QStringLiteral("Nome")));
    EXPECT_EQ(oferecidas, (QStringList{QStringLiteral("<Selecionar coluna>"), QStringLiteral("Nome"), QStringLiteral("Cor"),
                                       QStringLiteral("Data")}));
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(
        QStringLiteral("A coluna 'Nome' não pode ser removida: é usada pelo índice 'ExtraNome' da tabela 'Extra'")))
        << presenter.texts().join(u'\n').toStdString();
    // The refusal must leave the table as it was, although the operator had agreed.
    EXPECT_EQ(Declarado(QStringLiteral("Nome")), QStringLiteral("VARCHAR(20)"));
    // The question names the column; No keeps it.
    {
        TPedeNovaColuna dialogo;
        ui::ScopedModalRunner executor([&](QWidget *) {
            dialogo.edtColunaRemover->setCurrentText(QStringLiteral("Cor"));
            return int(QDialog::Accepted);
        });
        presenter.shown.clear();
        presenter.answers << ui::ModalResult::No;
        EXPECT_FALSE(dialogo.RemoverColuna(extra, 1));
        // Comparing the whole list shows that the question was the one message: after No there is
        // neither an error nor a confirmation.
        EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("A coluna 'Cor' será removida com todos os seus dados. Confirma ?")});
        EXPECT_EQ(Declarado(QStringLiteral("Cor")), QStringLiteral("VARCHAR(10)"));
    }
    EXPECT_TRUE(remover(QStringLiteral("Cor")));
    EXPECT_EQ(Declarado(QStringLiteral("Cor")), QStringLiteral("<none>"));

    QString erro;
    try {
        // The dialog does not offer the key, so its refusal is reached by calling the function
        // directly. If nothing were thrown, erro would stay empty and the comparison below would
        // fail.
        RemoverColunaDaTabela(extra, QStringLiteral("Codigo"));
    } catch (const EErro &e) {
        erro = e.Mensagem();
    }
    EXPECT_EQ(erro, QStringLiteral("A coluna 'Codigo' não pode ser removida: é a chave da tabela 'Extra'"));
}

// A characteristic lives in two places, a column of the table and a row in Características, and
// both must go or both must stay.
TEST_F(PedeNovaColuna, ColunaDeCaracteristicaSaiComSuaLinhaOuFica)
{
    auto caracteristica = [](int id, const char *nome) {
        ModuloDados->Empresa.execute(QStringLiteral("insert into [Características] ([idCaracterísticas], idTabela, Nome, Tipo) "
                                                    "values (%1, 'Extra', '%2', 'C')")
                                         .arg(id)
                                         .arg(QString::fromUtf8(nome)));
    };
    caracteristica(1, "Cor");
    caracteristica(2, "Data");
    TPedeNovaColuna dialogo;
    // Comes before the removal, so the dialog knows which rows belong to the table; the rows above
    // carry 'Extra' as their idTabela.
    dialogo.UsarTabelaDeCaracteristicas(QStringLiteral("Extra"), QStringLiteral("Extra"));
    EXPECT_TRUE(dialogo.RemoverColunaDeCaracteristica(extra, QStringLiteral("Cor")));
    EXPECT_EQ(Declarado(QStringLiteral("Cor")), QStringLiteral("<none>"));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from [Características] where Nome = 'Cor'")), 0);

    // With the row's delete failing, the column stays.
    Criar(QStringLiteral("alter table \"Características\" rename to CaracteristicasGuardadas"));
    // The rename hides the table, so deleting the row must fail. The error has to reach the
    // caller, and the column must not be lost on the way.
    EXPECT_THROW(dialogo.RemoverColunaDeCaracteristica(extra, QStringLiteral("Data")), std::exception);
    // The original name is needed again before the count below can read the row.
    Criar(QStringLiteral("alter table CaracteristicasGuardadas rename to \"Características\""));
    EXPECT_EQ(Declarado(QStringLiteral("Data")), QStringLiteral("DATETIME"));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from [Características] where Nome = 'Data'")), 1);
}

TEST_F(PedeNovaColuna, NomesDosTiposEValoresDosCampos)
{
    EXPECT_EQ(ObterNomeDoTipoDeCampo(extra.fieldByName(QStringLiteral("Codigo")).dataType()), QStringLiteral("Inteiro"));
    EXPECT_EQ(ObterNomeDoTipoDeCampo(extra.fieldByName(QStringLiteral("Nome")).dataType()), QStringLiteral("Caracter"));
    EXPECT_EQ(ObterNomeDoTipoDeCampo(extra.fieldByName(QStringLiteral("Data")).dataType()), QStringLiteral("Data"));
    EXPECT_EQ(ObterNomeDoTipoDeCampo(db::FieldType::Memo), QStringLiteral("Texto"));
    EXPECT_EQ(ObterNomeDoTipoDeCampo(db::FieldType::Blob), QStringLiteral("Blob"));
    // The value must keep its own type, since a text such as '2024-05-06' would not compare or
    // calculate as a date.
    const QVariant data = ObterValorDoCampo(extra.fieldByName(QStringLiteral("Data")));
    EXPECT_EQ(data.typeId(), QMetaType::QDateTime) << "a date is read as a date, not as text";
    EXPECT_EQ(data.toDateTime().date(), QDate(2024, 5, 6));
    // The type name goes straight from the field to the expression check, so both sides must agree
    // on the spelling "Data"; a name the check did not know would not make the variable a date.
    EXPECT_EQ(ValidarExpressaoComVariaveis(QStringLiteral("Data"),
                                           {{QStringLiteral("Data"), QString(),
                                             ObterNomeDoTipoDeCampo(extra.fieldByName(QStringLiteral("Data")).dataType())}}),
              7) << "a date variable holds a date";
}

// The extra columns' list: what it shows from its first column on, and a characteristic's
// column removed only after the question naming it.
TEST_F(PedeNovaColuna, CamposExtrasListadosERemovidosAposAPergunta)
{
    // Flattens each line of the list to "name|type|length", so that a whole list can be compared
    // at once. A date shows its name and leaves the other two parts empty, giving "Data||".
    auto linhas = [](const QTreeWidget *lista) {
        QStringList l;
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            l << lista->topLevelItem(i)->text(0) + u'|' + lista->topLevelItem(i)->text(1) + u'|' + lista->topLevelItem(i)->text(2);
        return l;
    };
    {
        TManutencaoCamposExtras simples;
        // From column 1 on, the list leaves out Codigo. Without a table of characteristics there
        // is nothing to alter, so that button is hidden.
        simples.Preparar(extra, QStringLiteral("Extra"), 1);
        EXPECT_EQ(simples.windowTitle(), QStringLiteral("Campos: Manutenção da tabela [Extra]"));
        EXPECT_EQ(linhas(simples.lstColunas), (QStringList{"Nome|Caracter|20", "Cor|Caracter|10", "Data||"}));
        // The window is never shown here, so isVisible would be false in any case; isHidden tells
        // whether the button itself was hidden.
        EXPECT_TRUE(simples.btnAlterar->isHidden());
    }
    ModuloDados->Empresa.execute(QStringLiteral("insert into [Características] ([idCaracterísticas], idTabela, Nome, Tipo) "
                                                "values (1, 'Extra', 'Cor', 'C')"));
    TManutencaoCamposExtras caracteristicas;
    // Starting at 2 leaves out Nome as well, so Cor is the first line and the one selected below.
    caracteristicas.Preparar(extra, QStringLiteral("Extra"), 2, QStringLiteral("Extra"), true);
    EXPECT_EQ(linhas(caracteristicas.lstColunas), (QStringList{"Cor|Caracter|10", "Data||"}));
    EXPECT_FALSE(caracteristicas.btnAlterar->isHidden());
    EXPECT_FALSE(caracteristicas.btnRemover->isEnabled()) << "nothing selected";
    caracteristicas.lstColunas->setCurrentItem(caracteristicas.lstColunas->topLevelItem(0));
    EXPECT_TRUE(caracteristicas.btnRemover->isEnabled());

    presenter.answers << ui::ModalResult::No;
    // The answer No must leave the selection in place too, since the next click acts on Cor
    // without selecting it again.
    caracteristicas.btnRemoverClick();
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("A coluna 'Cor' será removida com todos os seus dados. Confirma ?")});
    EXPECT_EQ(Declarado(QStringLiteral("Cor")), QStringLiteral("VARCHAR(10)"));
    presenter.answers << ui::ModalResult::Yes;
    caracteristicas.btnRemoverClick();
    EXPECT_EQ(Declarado(QStringLiteral("Cor")), QStringLiteral("<none>"));
    // The row of the characteristic goes along with its column, and the list is filled again
    // without it.
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from [Características] where Nome = 'Cor'")), 0);
    EXPECT_EQ(linhas(caracteristicas.lstColunas), QStringList{"Data||"});
}

// "Editar campos": the table made once, the columns its characteristics lack added, one it has
// left as it is, and a name that is no plain identifier refused before any statement.
TEST_F(PedeNovaColuna, EditarCamposFazATabelaEAsColunasQueFaltam)
{
    // Adds one characteristic with its type and length. The id is put in first, the three texts
    // then fill the next places in a single pass, and the length takes the last.
    auto caracteristica = [](int id, const char *tabela, const char *nome, const char *tipo, int tamanho) {
        ModuloDados->Empresa.execute(QStringLiteral("insert into [Características] ([idCaracterísticas], idTabela, Nome, Tipo, Tamanho) "
                                                    "values (%1, '%2', '%3', '%4', %5)")
                                         .arg(id)
                                         .arg(QString::fromUtf8(tabela), QString::fromUtf8(nome), QString::fromUtf8(tipo))
                                         .arg(tamanho));
    };
    caracteristica(1, "Pneus", "Marca", "C", 20);
    caracteristica(2, "Pneus", "Aro", "I", 0);
    // The table Pneus does not exist yet, so this call has to create it before the two columns can
    // be added.
    EditarCamposDaTabelaComCaracteristicas(QStringLiteral("Pneus"), QStringLiteral("Pneus"), nullptr, false);
    auto colunas = [] {
        QStringList l;
        // Asks the catalogue again on each call, so the same lambda serves before and after the
        // second edit.
        for (const db::ColumnInfo &c : ModuloDados->Empresa.catalog().columns(QStringLiteral("Pneus")))
            l << c.name + u' ' + Normalizado(c.declaredType);
        return l;
    };
    // Three columns for two characteristics: the table has one of its own besides Marca and Aro.
    EXPECT_EQ(colunas().size(), 3);
    EXPECT_TRUE(colunas().contains(QStringLiteral("Marca VARCHAR(20)"))) << colunas().join(u',').toStdString();
    // Once more, with a characteristic whose column exists under another size: left alone.
    ModuloDados->Empresa.execute(QStringLiteral("update [Características] set Tamanho=40 where Nome='Marca'"));
    caracteristica(3, "Pneus", "Medida", "C", 10);
    EditarCamposDaTabelaComCaracteristicas(QStringLiteral("Pneus"), QStringLiteral("Pneus"), nullptr, false);
    // Just Medida was added, 3 + 1 = 4. Marca keeps its 20 although its characteristic now says
    // 40, because a column that exists is not altered here.
    EXPECT_EQ(colunas().size(), 4);
    EXPECT_TRUE(colunas().contains(QStringLiteral("Marca VARCHAR(20)")));

    QString erro;
    try {
        // The closing bracket in the name would end a bracketed identifier early, so the name
        // cannot be used as one and the call must throw.
        EditarCamposDaTabelaComCaracteristicas(QStringLiteral("Pneus]; drop table Extra; --"), QString(), nullptr, false);
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    EXPECT_FALSE(erro.isEmpty());
    // Reading a column of Extra shows that the refused call left the other table untouched.
    EXPECT_NE(Declarado(QStringLiteral("Nome")), QStringLiteral("<none>")) << "Extra is still there";
}

}
