// The labels of contacts and registrations on the report engine, and the birthday function the
// birthday labels compare.
#include "Consultas.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "masterdata/consultas/EtiquetaCadastro.h"
#include "masterdata/consultas/EtiquetaContato.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QTabWidget>

namespace {

using testsupport::textos;

// Reads the column names in the dataset's own order. It needs no rows, so it also serves the empty
// field list of the options window.
QStringList nomesDosCampos(const db::Dataset &d)
{
    QStringList r;
    for (int i = 0; i < d.fieldCount(); ++i)
        r << d.field(i).fieldName();
    return r;
}

// The rows of the main query as "Tipo Número Contato", in the query's order.
QStringList linhas(db::Dataset &d)
{
    // Walks the dataset to its end, so a caller that wants a certain row afterwards has to locate
    // it again. A registration without a contact leaves a blank at the end, which trimmed()
    // removes: "Cliente 11 " becomes "Cliente 11".
    QStringList r;
    for (d.first(); !d.eof(); d.next())
        r << QStringLiteral("%1 %2 %3")
                 .arg(d.fieldByName(QStringLiteral("Tipo")).asString(), d.fieldByName(QStringLiteral("Número Cadastral")).asString(),
                      d.fieldByName(QStringLiteral("Nome do Contato")).asString())
                 .trimmed();
    // Sorting as text frees the expected lists from the row order of the database: "Cliente 10
    // Denise" comes before "Cliente 11", and both before "Fornecedor 12".
    r.sort();
    return r;
}

class Etiquetas : public Consultas {};

// Follows one run from the menu to the prepared labels: the options window, the columns and rows
// of the query, the printed address, and last the choices remembered by a second window.
TEST_F(Etiquetas, ContatosDeClientesComApenasContatosPreviaComAsColunasDaEtiqueta)
{
    cadastros();
    auto *janela = peloMenu<TEtiquetaContato>("CadastroGeralEtiquetaContato");
    ASSERT_NE(janela, nullptr);
    // The test owns the window from here, and deletes it by hand further down before it opens
    // another.
    std::unique_ptr<TEtiquetaContato> dono(janela);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Contato: Etiqueta"));
    EXPECT_FALSE(janela->pgcInfo->isTabVisible(janela->pgcInfo->indexOf(janela->pgnElementos)));
    // The field list for filter and order has no rows and the Part's columns.
    EXPECT_TRUE(janela->Campos.isEmpty());
    // The field list has 21 columns against the 41 of the preview's query below; the month name
    // closes both.
    EXPECT_EQ(nomesDosCampos(janela->Campos).size(), 21);
    EXPECT_EQ(nomesDosCampos(janela->Campos).last(), QStringLiteral("Mês Nascimento"));

    // The choices must be made before Visualizar(), which builds the query from them.
    janela->edtClasse->setCurrentText(QStringLiteral("Cliente"));
    janela->cbxApenasContatos->setChecked(true);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela);
    // The cast is unchecked and relies on this options window producing this kind of preview.
    auto *etiquetas = static_cast<TEtiquetaContatoVisualizacao *>(tela.get());
    // Names and order are compared exactly, including the space at the end of "Logradouro_m ".
    // Code that looks a field up by name has to keep that space.
    EXPECT_EQ(nomesDosCampos(etiquetas->Cadastro),
              (QStringList{"Tipo", "Número Cadastral", "Nome da Empresa", "Identificação da Empresa", "CGC ou CPF",
                           "Logradouro do Cadastro", "Número do Cadastro", "Complemento do Cadastro", "Bairro do Cadastro",
                           "Cidade do Cadastro", "Estado do Cadastro", "CEP do Cadastro", "País do Cadastro",
                           "Nome do Contato", "Cargo do Contato", "Setor do Contato", "Localização do Contato",
                           "Nascimento do Contato", "Logradouro do Contato", "Numero do Contato", "Complemento do Contato",
                           "Bairro do Contato", "Cidade do Contato", "Estado do Contato", "CEP do Contato",
                           "País do Contato", "Logradouro_m ", "Número_m", "Complemento_m", "Bairro_m", "Cidade_m",
                           "Estado_m", "CEP_m", "País_m", "Relacionamento do cliente", "Classificação ABC do cliente",
                           "Segmento de mercado do cliente", "Vendedor do cliente", "Nome do vendedor", "Sigla do cliente",
                           "Mês Nascimento"}));
    // Only Alfa's two contacts: no supplier, no customer without contacts.
    EXPECT_EQ(linhas(etiquetas->Cadastro), (QStringList{"Cliente 10 Carlos", "Cliente 10 Denise"}));
    // With only contacts asked for, the text that ran must not hold this phrase. The row list
    // above shows the effect: Beta and Delta, customers without contacts, are gone.
    EXPECT_FALSE(etiquetas->Cadastro.sqlText().contains(QStringLiteral("substituido por inner")));
    // The labels: a contact with a street is mailed there; one without, at the registration's
    // address, even with a city and CEP of its own.
    const QStringList nomes = textos(tela->Preparado(), QStringLiteral("memEtiqueta1"));
    // One label per contact, not per company, so Alfa's name is printed twice.
    EXPECT_EQ(nomes, (QStringList{"Alfa Comércio", "Alfa Comércio"}));
    const QStringList enderecos = textos(tela->Preparado(), QStringLiteral("memEtiqueta2"));
    const QStringList ruas = textos(tela->Preparado(), QStringLiteral("memEtiqueta3"));
    const QStringList cidades = textos(tela->Preparado(), QStringLiteral("memEtiqueta4"));
    // The loop reads the lists side by side: entry i of each belongs to the same label.
    ASSERT_EQ(ruas.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // The contact's name decides which address is expected, so the test does not depend on
        // which label is printed first.
        if (enderecos[i].contains(QStringLiteral("Carlos"))) {
            EXPECT_EQ(ruas[i].trimmed(), QStringLiteral("Rua do Contato, 5"));
            EXPECT_EQ(cidades[i], QStringLiteral("Barro Preto - Belo Horizonte - MG"));
        } else {
            // Denise has Nova Lima as her own city, but no street. The whole address is Alfa's, so
            // the city line says Belo Horizonte and never mixes the two.
            EXPECT_EQ(ruas[i].trimmed(), QStringLiteral("Rua A, 10"));
            EXPECT_EQ(cidades[i], QStringLiteral("Centro - Belo Horizonte - MG"));
        }
    }
    // Puts the cursor on Denise for the reads that follow. Her birth date 1985-12-02 gives
    // "Dezembro"; seller 30 of customer 10 gives Vera's name through the registration table.
    etiquetas->Cadastro.locate(QStringLiteral("Nome do Contato"), QStringLiteral("Denise"));
    EXPECT_EQ(etiquetas->Cadastro.fieldByName(QStringLiteral("Mês Nascimento")).asString(), QStringLiteral("Dezembro"));
    EXPECT_EQ(etiquetas->Cadastro.fieldByName(QStringLiteral("Nome do vendedor")).asString(), QStringLiteral("Vera Vendedora"));
    EXPECT_EQ(etiquetas->Cadastro.fieldByName(QStringLiteral("Sigla do cliente")).asString(), QStringLiteral("ALF"));
    // No message may have been shown to the operator during the whole run.
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();

    // The choices are kept for the next time the window opens.
    janela->GravarMemorias();
    // The first window is gone before the second is built, so the values checked next can only
    // come from what GravarMemorias() stored.
    dono.reset();
    TEtiquetaContato outra;
    EXPECT_EQ(outra.edtClasse->currentText(), QStringLiteral("Cliente"));
    EXPECT_TRUE(outra.cbxApenasContatos->isChecked());
}

// Runs the combinations of kind and contacts-only, except customers with contacts only, which the
// test above covers. Under "Ambos" Delta gives two rows, one as customer and one as supplier,
// because the kinds are listed separately and not merged by number.
TEST_F(Etiquetas, EmitirParaEApenasContatosEscolhemAsLinhas)
{
    cadastros();
    const struct {
        const char *classe;
        bool apenasContatos;
        QStringList esperado;
    } casos[] = {
        {"Ambos", false,
         {"Cliente 10 Carlos", "Cliente 10 Denise", "Cliente 11", "Cliente 12", "Fornecedor 12", "Fornecedor 20 Eduardo"}},
        {"Ambos", true, {"Cliente 10 Carlos", "Cliente 10 Denise", "Fornecedor 20 Eduardo"}},
        {"Cliente", false, {"Cliente 10 Carlos", "Cliente 10 Denise", "Cliente 11", "Cliente 12"}},
        {"Fornecedor", false, {"Fornecedor 12", "Fornecedor 20 Eduardo"}},
        {"Fornecedor", true, {"Fornecedor 20 Eduardo"}},
    };
    // Each case has its own window and sets both choices, so nothing is carried over from the case
    // before.
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.classe) + (c.apenasContatos ? " apenas contatos" : ""));
        TEtiquetaContato janela;
        janela.edtClasse->setCurrentText(QString::fromLatin1(c.classe));
        janela.cbxApenasContatos->setChecked(c.apenasContatos);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela);
        EXPECT_EQ(linhas(static_cast<TEtiquetaContatoVisualizacao *>(tela.get())->Cadastro), c.esperado);
    }
    // A supplier has no customer columns, and its own acronym.
    TEtiquetaContato janela;
    janela.edtClasse->setCurrentText(QStringLiteral("Fornecedor"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    auto &cadastro = static_cast<TEtiquetaContatoVisualizacao *>(tela.get())->Cadastro;
    // The reads below need the cursor on Gama, so the test stops if the row is not found.
    ASSERT_TRUE(cadastro.locate(QStringLiteral("Número Cadastral"), 20));
    EXPECT_TRUE(cadastro.fieldByName(QStringLiteral("Nome do vendedor")).isNull());
    // The column keeps its customer name for suppliers too, but takes its value from the
    // supplier's SIGLAFOR.
    EXPECT_EQ(cadastro.fieldByName(QStringLiteral("Sigla do cliente")).asString(), QStringLiteral("GAM"));
    // Eduardo has a street, so the mailing address is his "Rua E" and not Gama's "Av. G".
    EXPECT_EQ(cadastro.fieldByName(QStringLiteral("Logradouro_m ")).asString(), QStringLiteral("Rua E"));

    // The operator's filter goes with the kind chosen, though the statement has no mark for it.
    TEtiquetaContato filtrada;
    filtrada.edtClasse->setCurrentText(QStringLiteral("Cliente"));
    // A filter line is a column title, a colon and the value. Of the four customer rows in the
    // table above, only Carlos matches.
    filtrada.memFiltro->setPlainText(QStringLiteral("Nome do Contato: Carlos"));
    std::unique_ptr<TVisualizacaoDeRelatorio> outra(filtrada.Visualizar());
    ASSERT_TRUE(outra);
    EXPECT_EQ(linhas(static_cast<TEtiquetaContatoVisualizacao *>(outra.get())->Cadastro), QStringList{"Cliente 10 Carlos"});
}

// The marked lines of the registration labels stay where the options windows replace them.
TEST_F(Etiquetas, EtiquetaDeCadastroPorClasseComAsLinhasMarcadas)
{
    // With the classes added below, 10 and 11 are "Cliente" and 20 is "Fornecedor", while 12 and
    // 30 have no class at all. That gives two rows with the class and five without it.
    cadastros();
    geral(QStringLiteral("insert into Classe (Nome) values ('Cliente'), ('Fornecedor')"));
    geral(QStringLiteral("insert into CLASSCAD (NUMCAD, Classe) values (10, 'Cliente'), (11, 'Cliente'), (20, 'Fornecedor')"));
    empresa(QStringLiteral("insert into Especialização (Código, Descrição, Status) values ('E1', 'Administração', 'A')"));
    empresa(QStringLiteral("insert into Turma (Código, Descrição, Área, Status) values ('T01', 'Gestão', 'E1', 'A')"));
    // Beta alone is enrolled, so the class and area read further down can be told from those of a
    // registration without any.
    empresa(QStringLiteral("insert into AlunosDaTurma (Turma, Aluno) values ('T01', 11)"));
    TEtiquetaCadastroVisualizacao tela;
    // Line numbers count from 0, as in the marks themselves. value() gives an empty string beyond
    // the end, so a shortened statement fails the check instead of reading out of range.
    const QStringList sql = tela.Cadastro.sql();
    EXPECT_TRUE(sql.value(6).endsWith(QStringLiteral("/*Linha 6*/")));
    EXPECT_TRUE(sql.value(21).endsWith(QStringLiteral("/*Linha 21*/")));
    EXPECT_TRUE(sql.value(22).endsWith(QStringLiteral("/*Linha 22*/")));
    EXPECT_EQ(sql.last(), QStringLiteral("/*WHERE*/"));
    tela.Cadastro.paramByName(QStringLiteral("CLASSE")).setValue(QStringLiteral("Cliente"));
    tela.Cadastro.open();
    EXPECT_EQ(tela.Cadastro.recordCount(), 2);
    ASSERT_TRUE(tela.Cadastro.locate(QStringLiteral("Número do cadastro"), 11));
    EXPECT_EQ(tela.Cadastro.fieldByName(QStringLiteral("Turma")).asString(), QStringLiteral("T01"));
    EXPECT_EQ(tela.Cadastro.fieldByName(QStringLiteral("Área")).asString(), QStringLiteral("E1"));
    // This is the street number of "Rua B, 20", not the registration number, which has the longer
    // title used in locate() above.
    EXPECT_EQ(tela.Cadastro.fieldByName(QStringLiteral("Número")).asString(), QStringLiteral("20"));
    // The classes of the current registration follow it.
    ASSERT_TRUE(tela.Classe.isActive());
    EXPECT_EQ(tela.Classe.fieldByName(QStringLiteral("Classe")).asString(), QStringLiteral("Cliente"));
    // The statement is changed only while the dataset is closed; the next open() runs the new
    // text.
    tela.Cadastro.close();
    // Without a class the options window blanks line 22: every registration.
    tela.Cadastro.setSqlLine(22, QString());
    tela.Cadastro.open();
    // Registrations 10, 11, 12, 20 and 30. Beta's enrolment adds no second row, since it is in one
    // class only.
    EXPECT_EQ(tela.Cadastro.recordCount(), 5);
}

TEST_F(Etiquetas, AniversariosNoIntervaloEDaClasse)
{
    cadastros();
    // The birthdays lie on both sides of the new year, on a leap day and in the middle of the
    // year, so each interval below picks out its own registrations.
    geral(QStringLiteral("update CADASTRO set DATNASC = '1990-12-30' where NUMCAD = 10"));
    geral(QStringLiteral("update CADASTRO set DATNASC = '1992-01-03' where NUMCAD = 11"));
    geral(QStringLiteral("update CADASTRO set DATNASC = '1988-02-29' where NUMCAD = 20"));
    geral(QStringLiteral("update CADASTRO set DATNASC = '1970-06-15' where NUMCAD = 12"));
    geral(QStringLiteral("insert into Classe (Nome) values ('Cliente')"));
    // Beta is left out of the class on purpose: its birthday falls in the same interval as Alfa's,
    // so only the class can separate them.
    geral(QStringLiteral("insert into CLASSCAD (NUMCAD, Classe) values (10, 'Cliente'), (12, 'Cliente')"));
    TEtiquetaCadastroAniversariosVisualizacao tela;
    EXPECT_TRUE(tela.Cadastro.sql().value(9).endsWith(QStringLiteral("/*Linha 9*/")));
    // Runs the query for one interval and returns the sorted names. The dataset stays open after a
    // call, so each call starts by closing it.
    auto nomes = [&](const QString &ini, const QString &fim, bool comClasse) {
        tela.Cadastro.close();
        // The line is rewritten on every call, because the previous one may have left it filled or
        // blank. It has to be in place before CLASSE is given a value, and without it CLASSE is
        // not touched.
        tela.Cadastro.setSqlLine(9, comClasse ? LinhaDaClasseDosAniversarios : QString());
        tela.Cadastro.paramByName(QStringLiteral("DataIni")).setValue(QDateTime::fromString(ini, Qt::ISODate));
        tela.Cadastro.paramByName(QStringLiteral("DataFim")).setValue(QDateTime::fromString(fim, Qt::ISODate));
        if (comClasse)
            tela.Cadastro.paramByName(QStringLiteral("CLASSE")).setValue(QStringLiteral("Cliente"));
        tela.Cadastro.open();
        QStringList r;
        for (tela.Cadastro.first(); !tela.Cadastro.eof(); tela.Cadastro.next())
            r << tela.Cadastro.fieldByName(QStringLiteral("Nome")).asString();
        r.sort();
        return r;
    };
    // Across the new year both ends are found; with the class only its registrations.
    EXPECT_EQ(nomes(QStringLiteral("2026-12-20T00:00:00"), QStringLiteral("2027-01-10T00:00:00"), false),
              (QStringList{"Alfa Comércio", "Beta Ltda"}));
    // Same interval as before. Beta's 3 January still falls in it as 2027-01-03, but Beta is not
    // in the class.
    EXPECT_EQ(nomes(QStringLiteral("2026-12-20T00:00:00"), QStringLiteral("2027-01-10T00:00:00"), true),
              (QStringList{"Alfa Comércio"}));
    // A birthday on 29 February is kept on the 28th in other years.
    EXPECT_EQ(nomes(QStringLiteral("2027-02-28T00:00:00"), QStringLiteral("2027-02-28T00:00:00"), false),
              (QStringList{"Gama Indústria"}));
    EXPECT_EQ(nomes(QStringLiteral("2026-06-01T00:00:00"), QStringLiteral("2026-06-30T00:00:00"), true),
              (QStringList{"Delta"}));
    // None of the four birthdays falls between July and November, so the query opens normally and
    // gives no rows.
    EXPECT_EQ(nomes(QStringLiteral("2026-07-01T00:00:00"), QStringLiteral("2026-11-30T00:00:00"), false), QStringList());
}

// With a reference date the function gives the first birthday on or after it. From 2026-12-20, 30
// December is still to come in 2026, while 3 January has passed and becomes 2027-01-03. A birthday
// on the reference day itself counts, even when the reference carries a time such as 15:00.
TEST_F(Etiquetas, BuscaAniversario)
{
    const struct {
        const char *expressao, *esperado;
    } casos[] = {
        {"dbo.BuscaAniversario('1990-12-30', '2026-12-20')", "2026-12-30"},
        {"dbo.BuscaAniversario('1992-01-03', '2026-12-20')", "2027-01-03"},
        {"dbo.BuscaAniversario('1992-12-20', '2026-12-20 15:00')", "2026-12-20"},
        {"dbo.BuscaAniversario('1988-02-29', '2027-01-01')", "2027-02-28"},
        {"dbo.BuscaAniversario('1988-02-29', '2028-01-01')", "2028-02-29"},
        {"dbo.BuscaAniversario(null, '2028-01-01')", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.expressao);
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        // Style 120 starts with yyyy-mm-dd, and varchar(10) cuts the time off, so the result
        // compares as plain text.
        q.setSql(QStringLiteral("select convert(varchar(10), %1, 120) as Dia").arg(QString::fromLatin1(c.expressao)));
        q.open();
        // A null birth date gives a null result, which reads as an empty string.
        EXPECT_EQ(q.field(0).asString(), QString::fromLatin1(c.esperado));
    }
    // Without a reference, the occurrence nearest to today: last month's birthdays and those of
    // the next weeks across the new year keep their own year.
    for (const int dias : {-170, -20, 0, 20, 170}) {
        SCOPED_TRACE(dias);
        QDate dia = QDate::currentDate().addDays(dias);
        // The birth year used below is 1990, which has no 29 February, so the literal would not be
        // a valid date. The day moves to 1 March.
        if (dia.month() == 2 && dia.day() == 29)
            dia = dia.addDays(1);
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select convert(varchar(10), dbo.BuscaAniversario('1990-%1'), 120) as Dia")
                     .arg(dia.toString(QStringLiteral("MM-dd"))));
        q.open();
        EXPECT_EQ(q.field(0).asString(), dia.toString(QStringLiteral("yyyy-MM-dd")));
    }
}

}
