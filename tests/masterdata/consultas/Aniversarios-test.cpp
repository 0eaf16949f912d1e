// The register's birthdays as a list and as labels, from the menu: the period (also across the
// new year and on 29 February), the class chosen, what the list prints and says of its
// options, and the options each kind keeps apart.
#include "Consultas.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "masterdata/consultas/EtiquetaCadastro.h"
#include "masterdata/consultas/RelatorioCadastroAniversarios.h"
#include "platform/db/Param.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>

using testsupport::textos;

namespace {

// Gives four register rows a birth date on top of the Consultas fixture, and puts three of them in
// a class. Row 11 stays without one: it shares the period across the new year with row 10, and the
// class filter is what tells the two apart.
class Aniversarios : public Consultas {
protected:
    void SetUp() override
    {
        Consultas::SetUp();
        cadastros();
        // Rows 10, 11, 12 and 20 must exist by now: an update that matches no row changes nothing
        // and raises no error, so a row renumbered elsewhere would surface later as a missing
        // birthday.
        geral(QStringLiteral("update CADASTRO set DATNASC = '1990-12-30' where NUMCAD = 10"));
        geral(QStringLiteral("update CADASTRO set DATNASC = '1992-01-03' where NUMCAD = 11"));
        geral(QStringLiteral("update CADASTRO set DATNASC = '1988-02-29' where NUMCAD = 20"));
        geral(QStringLiteral("update CADASTRO set DATNASC = '1970-06-15' where NUMCAD = 12"));
        geral(QStringLiteral("insert into Classe (Nome) values ('Cliente'), ('Fornecedor')"));
        geral(QStringLiteral("insert into CLASSCAD (NUMCAD, Classe) values (10, 'Cliente'), (12, 'Cliente'), (20, 'Fornecedor')"));
    }
    // Finds out which kind of preview it got by trying the list first; qobject_cast gives null for
    // the labels, and the static_cast then goes unchecked. So tela must be non-null and one of
    // these two types.
    static db::Dataset &cadastroDa(TVisualizacaoDeRelatorio *tela)
    {
        if (auto *lista = qobject_cast<TRelatorioCadastroAniversariosVisualizacao *>(tela))
            return lista->Cadastro;
        return static_cast<TEtiquetaCadastroAniversariosVisualizacao *>(tela)->Cadastro;
    }
    // Rewinds the dataset and walks it to the end, so it leaves the cursor past the last row. The
    // sort makes the result independent of the statement's order, but it sorts as text, and
    // duplicates stay in, so a row returned twice fails the comparison.
    static QStringList numeros(db::Dataset &d)
    {
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(QStringLiteral("Número do cadastro")).asString();
        r.sort();
        return r;
    }
};

struct Caso {
    const char *nome;
    // Besides ticking the box, this is the expected answer for three checks: the class box
    // enabled, the CLASSE parameter present and CLASSCAD named in the statement.
    bool filtra;
    const char *classe;
    QDate de, ate;
    // Must be written in the text order numeros returns.
    QStringList esperados;
};

TEST_F(Aniversarios, ThePeriodAndTheClassChooseTheRowsOfBothKinds)
{
    // Day and month decide, not the year of birth: from 20/12/2026 to 10/01/2027 takes in 30/12
    // and 03/01, though those people were born in 1990 and 1992. In 2027, which has no 29
    // February, the person born on that day counts on the 28th; in 2028 on the 29th itself.
    const Caso casos[] = {
        {"across the new year", false, "", {2026, 12, 20}, {2027, 1, 10}, {"10", "11"}},
        {"across the new year, one class", true, "Cliente", {2026, 12, 20}, {2027, 1, 10}, {"10"}},
        {"inside a month, one class", true, "Cliente", {2026, 6, 1}, {2026, 6, 30}, {"12"}},
        {"29 February in a common year", false, "", {2027, 2, 28}, {2027, 2, 28}, {"20"}},
        {"29 February in a leap year", false, "", {2028, 2, 29}, {2028, 2, 29}, {"20"}},
        {"a whole year, never one without a birth date", false, "", {2026, 1, 1}, {2026, 12, 31}, {"10", "11", "12", "20"}},
        {"nobody", false, "", {2026, 7, 1}, {2026, 11, 30}, {}},
    };
    for (const char *item : {"imcRelatorioAniversarios", "imcEtiquetaAniversarios"}) {
        auto *janela = peloMenu<TRelatorioCadastroAniversarios>(item);
        ASSERT_NE(janela, nullptr) << item;
        std::unique_ptr<TRelatorioCadastroAniversarios> dono(janela);
        // One window serves all the cases, so each case sets the tick, the class and both dates;
        // anything left out would carry over from the case before.
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(item) + ": " + c.nome);
            janela->cbxFiltraClasse->setChecked(c.filtra);
            EXPECT_EQ(janela->edtClasse->isEnabled(), c.filtra);
            janela->edtClasse->setEditText(QString::fromUtf8(c.classe));
            janela->edtDataIni->setDate(c.de);
            janela->edtDataFim->setDate(c.ate);
            // The answer has to be queued before Visualizar, which asks its question while it
            // runs.
            if (c.esperados.isEmpty())
                presenter.answers << ui::ModalResult::Yes; // "Nenhum registro foi selecionado. Continuar ?"
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
            ASSERT_TRUE(tela);
            db::Dataset &cadastro = cadastroDa(tela.get());
            EXPECT_EQ(numeros(cadastro), c.esperados);
            // Unticked, the statement has no class condition and asks for no class.
            EXPECT_EQ(cadastro.findParam(QStringLiteral("CLASSE")) != nullptr, c.filtra);
            EXPECT_EQ(cadastro.sql().join(u'\n').contains(QStringLiteral("CLASSCAD")), c.filtra);
        }
    }
}

// The period's boxes of both kinds read a typed two-digit year as one from 1950 on.
TEST_F(Aniversarios, ATwoDigitYearTypedIntoThePeriodIsOneFrom1950On)
{
    // The two-digit years cover 1950 to 2049: 49 becomes 2049 and 50 becomes 1950. 29/02/00 is
    // valid because 2000 was a leap year, and 2051, typed with four digits, is taken as it stands
    // although it lies beyond that range.
    const struct {
        const char *texto;
        QDate data;
    } casos[] = {{"20/12/49", {2049, 12, 20}}, {"10/01/50", {1950, 1, 10}}, {"29/02/00", {2000, 2, 29}},
                 {"28/02/99", {1999, 2, 28}}, {"01/03/2051", {2051, 3, 1}}};
    for (const char *item : {"imcRelatorioAniversarios", "imcEtiquetaAniversarios"}) {
        auto *janela = peloMenu<TRelatorioCadastroAniversarios>(item);
        ASSERT_NE(janela, nullptr) << item;
        std::unique_ptr<TRelatorioCadastroAniversarios> dono(janela);
        for (QDateEdit *campo : {janela->edtDataIni, janela->edtDataFim})
            for (const auto &c : casos) {
                SCOPED_TRACE(std::string(item) + " " + campo->objectName().toStdString() + " " + c.texto);
                // A known date that equals none of the expected ones, so a text the box refuses
                // cannot pass on the value left by the previous case.
                campo->setDate({2026, 6, 1});
                // The text goes into the box's inner editor because setDate would skip the parsing
                // under test; interpretText then makes the box read it at once, without waiting
                // for the focus to leave.
                campo->findChild<QLineEdit *>()->setText(QString::fromLatin1(c.texto));
                campo->interpretText();
                EXPECT_EQ(campo->date(), c.data);
            }
    }
}

TEST_F(Aniversarios, TheListPrintsTheBirthdayAndDescribesItsOptionsTheLabelsDoNot)
{
    auto *janela = peloMenu<TRelatorioCadastroAniversarios>("imcRelatorioAniversarios");
    ASSERT_NE(janela, nullptr);
    std::unique_ptr<TRelatorioCadastroAniversarios> dono(janela);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Relatório - Aniversários"));
    EXPECT_TRUE(janela->pgcInfo->isTabVisible(janela->pgcInfo->indexOf(janela->pgnElementos)));
    janela->edtDataIni->setDate({2026, 12, 20});
    janela->edtDataFim->setDate({2027, 1, 10});
    // Compares just the end, leaving open whatever the description says before the period.
    EXPECT_TRUE(janela->DescricaoDasOpcoes().endsWith(QStringLiteral("\r\nAniversários de 20/12/2026 até 10/01/2027")))
        << janela->DescricaoDasOpcoes().toStdString();
    EXPECT_FALSE(janela->DescricaoDasOpcoes().contains(QStringLiteral("Mostrar apenas ")));
    janela->cbxFiltraClasse->setChecked(true);
    janela->edtClasse->setEditText(QStringLiteral("Cliente"));
    EXPECT_TRUE(janela->DescricaoDasOpcoes().endsWith(
        QStringLiteral("\r\nMostrar apenas Cliente\r\nAniversários de 20/12/2026 até 10/01/2027")));
    // Unticked again before the preview: with the class Cliente, row 11 would drop out and the two
    // names expected below would be one.
    janela->cbxFiltraClasse->setChecked(false);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela);
    // The texts are read from the prepared report, so Preparar has to succeed before Preparado is
    // used.
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memEtiqueta2")),
              (QStringList{QStringLiteral("Alfa Comércio (ALFA)"), QStringLiteral("Beta Ltda (BETA)")}));
    const QStringList aniversarios = textos(tela->Preparado(), QStringLiteral("memEtiqueta5"));
    ASSERT_EQ(aniversarios.size(), 2);
    // The birthday prints as day and month without the year. The e-mail part, label included, is
    // left out for the second person, whereas an empty fax further down keeps its label.
    EXPECT_EQ(aniversarios[0], QStringLiteral("Aniversário.: 30/12 e-mail: alfa@exemplo.com"));
    EXPECT_EQ(aniversarios[1], QStringLiteral("Aniversário.: 03/01"));
    const QStringList enderecos = textos(tela->Preparado(), QStringLiteral("memEtiqueta3"));
    ASSERT_FALSE(enderecos.isEmpty());
    EXPECT_TRUE(enderecos[0].contains(QStringLiteral("CEP: 30.110-000"))) << enderecos[0].toStdString();
    const QStringList fones = textos(tela->Preparado(), QStringLiteral("memEtiqueta4"));
    ASSERT_FALSE(fones.isEmpty());
    EXPECT_TRUE(fones[0].startsWith(QStringLiteral("Telefone: (31) 3333-0000 FAX:  CNPJ: 11.222.333/0001-81")))
        << fones[0].toStdString();

    auto *etiquetas = peloMenu<TRelatorioCadastroAniversarios>("imcEtiquetaAniversarios");
    ASSERT_NE(etiquetas, nullptr);
    std::unique_ptr<TRelatorioCadastroAniversarios> outroDono(etiquetas);
    EXPECT_EQ(etiquetas->windowTitle(), QStringLiteral("Etiqueta - Aniversários"));
    EXPECT_FALSE(etiquetas->pgcInfo->isTabVisible(etiquetas->pgcInfo->indexOf(etiquetas->pgnElementos)));
    etiquetas->cbxFiltraClasse->setChecked(true);
    // The same tick gave the list a "Mostrar apenas" line; the labels still describe nothing.
    EXPECT_EQ(etiquetas->DescricaoDasOpcoes(), QString());
}

// Saves both kinds first and reads them back afterwards. If they shared their storage, the labels'
// save would overwrite the list's, and the first check would find an unticked box and 20/12/2026
// in place of 01/02/2026.
TEST_F(Aniversarios, EachKindComesBackWithItsOwnOptions)
{
    struct Escolha {
        const char *tipo;
        bool filtra;
        const char *classe;
        QDate de, ate;
    } escolhas[] = {{"Relatorio", true, "Fornecedor", {2026, 2, 1}, {2026, 2, 28}},
                    {"Etiqueta", false, "", {2026, 12, 20}, {2027, 1, 10}}};
    for (const Escolha &e : escolhas) {
        // Lives for one pass of the loop, so the windows of the second loop are new objects and
        // can know the options just from what GravarMemorias stored.
        TRelatorioCadastroAniversarios janela(nullptr, QString::fromLatin1(e.tipo));
        janela.cbxFiltraClasse->setChecked(e.filtra);
        janela.edtClasse->setEditText(QString::fromUtf8(e.classe));
        janela.edtDataIni->setDate(e.de);
        janela.edtDataFim->setDate(e.ate);
        janela.GravarMemorias();
    }
    for (const Escolha &e : escolhas) {
        SCOPED_TRACE(e.tipo);
        TRelatorioCadastroAniversarios janela(nullptr, QString::fromLatin1(e.tipo));
        EXPECT_EQ(janela.cbxFiltraClasse->isChecked(), e.filtra);
        EXPECT_EQ(janela.edtClasse->isEnabled(), e.filtra);
        EXPECT_EQ(janela.edtClasse->currentText(), QString::fromUtf8(e.classe));
        EXPECT_EQ(janela.edtDataIni->date(), e.de);
        EXPECT_EQ(janela.edtDataFim->date(), e.ate);
    }
}

}
