// The trips of the transport documents: the days and meals of a journey, the links of its
// fuellings written with the trip in one transaction, and the two windows, on a real company
// database (SQLite, and PostgreSQL in the _postgres run).
#include "fleet/combustivel/viagens/ControleDeViagens.h"
#include "fleet/combustivel/viagens/JanelasDeViagens.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "Repositorio/reports/RelatorioBase.h"
#include "support/ModuloConectado.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include <QDateEdit>
#include <QLabel>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// All test dates fall in May 2024, the month of the seeded documents, so a case only names day,
// hour and minute: Em(1, 11, 30) is 1 May at 11:30.
QDateTime Em(int dia, int hora, int minuto = 0)
{
    return QDateTime(QDate(2024, 5, dia), QTime(hora, minuto));
}

// Takes the hours from the rules themselves, so the cases built on it follow the rule defaults.
// The reimbursement values stay unset, and a test that needs them fills Valor itself.
TParametrosDaViagem Padrao()
{
    TParametrosDaViagem p;
    for (int i = 0; i < 3; ++i) {
        p.HoraInicial[i] = RegrasDasRefeicoes()[i].InicialPadrao;
        p.HoraFinal[i] = RegrasDasRefeicoes()[i].FinalPadrao;
    }
    return p;
}

// The three meal rules: their columns and the hours used while PARTS has none.
TEST(RegrasDaViagem, TresRefeicoes)
{
    const auto &r = RegrasDasRefeicoes();
    // Fatal on purpose: the checks below index the first three rules and would read past the end
    // of a shorter list.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_STREQ(r[0].HoraInicial, "AlmoçoInicioJornada");
    // The two value columns differ by a cedilla: PARTS has "ValorAlmoço" and DocViagens has
    // "ValorAlmoco". Swapping the spellings would name a column the other table lacks.
    EXPECT_STREQ(r[0].ValorPadrao, "ValorAlmoço");
    EXPECT_STREQ(r[0].ValorDaViagem, "ValorAlmoco");
    EXPECT_EQ(r[0].InicialPadrao, 11);
    EXPECT_EQ(r[1].FinalPadrao, 19);
    EXPECT_EQ(r[2].FinalPadrao, 22);
}

// Days, meals and hours at the site of journeys, with the standard hours and with PARTS pairs.
TEST(RegrasDaViagem, DiariasERefeicoes)
{
    // Only the lunch pair changes, to 12 and 13; dinner and overnight keep the default hours, so a
    // different result in the "tarde" cases comes from lunch alone.
    TParametrosDaViagem tarde = Padrao();
    tarde.HoraInicial[0] = 12; // lunch counted for a start before noon
    tarde.HoraFinal[0] = 13;
    // The first two journeys last 36 and 58 hours and both give 3 Diarias and 1 Dias; only dinner
    // tells them apart, 3 against 2. On a single day, 10 hours give 1 Diarias and 15 hours give 2.
    // A start at 12:00 loses the lunch under the default hours, while one at 11:30 has it with the
    // 12 and 13 pair.
    struct Caso {
        const char *nome;
        QDateTime inicio, fim;
        TParametrosDaViagem p;
        // The expected values follow the order of the initializers: Diarias, Dias, then the meals
        // in the index order of the rules, 0 lunch, 1 dinner, 2 overnight.
        int diarias, dias, almoco, jantar, pernoite;
    } casos[] = {
        {"08:00 a 20:00 do dia seguinte", Em(1, 8), Em(2, 20), Padrao(), 3, 1, 3, 3, 2},
        {"08:00 a 18:00 de dois dias depois", Em(1, 8), Em(3, 18), Padrao(), 3, 1, 3, 2, 2},
        {"mesmo dia, começo antes das 11", Em(1, 8), Em(1, 18), Padrao(), 1, 0, 1, 1, 1},
        {"mesmo dia, 15 horas contam um dia a mais", Em(1, 8), Em(1, 23), Padrao(), 2, 0, 1, 1, 1},
        {"mesmo dia, começo às 12", Em(1, 12), Em(1, 23), Padrao(), 1, 0, 0, 1, 1},
        {"mesmo dia, almoço pelas horas de PARTS", Em(1, 11, 30), Em(1, 14), tarde, 1, 0, 1, 1, 1},
        {"do dia seguinte, almoço pelas horas de PARTS", Em(1, 11, 30), Em(2, 12), tarde, 2, 0, 1, 1, 1},
        {"sem fim", Em(1, 8), QDateTime(), Padrao(), 0, 0, 0, 0, 0},
    };
    for (const Caso &c : casos) {
        // Adds the case name to any failure in this pass, since the checks share the same lines
        // for all cases.
        SCOPED_TRACE(c.nome);
        // The site arrival and departure are left empty here, so days and meals are tested from
        // the journey times alone. A journey without an end gives zero in all five results.
        const TDiarias d = CalcularDiarias(c.inicio, c.fim, {}, {}, c.p);
        EXPECT_EQ(d.Diarias, c.diarias);
        EXPECT_EQ(d.Dias, c.dias);
        EXPECT_EQ(d.Refeicoes[0], c.almoco);
        EXPECT_EQ(d.Refeicoes[1], c.jantar);
        EXPECT_EQ(d.Refeicoes[2], c.pernoite);
    }
    // The mirror case: no journey times, only the site ones. From 08:00 to 14:00 of the next day
    // is 30 hours and gives 6, matching the hours past 24; the 23 hours of the next line stay
    // under a day and give 0.
    EXPECT_EQ(CalcularDiarias({}, {}, Em(1, 8), Em(2, 14), Padrao()).Toco, 6);
    EXPECT_EQ(CalcularDiarias({}, {}, Em(1, 8), Em(2, 7), Padrao()).Toco, 0);
    EXPECT_EQ(KmRodados(QStringLiteral("1000"), QStringLiteral("1350")).toInt(), 350);
    // A final reading of 0 or a negative initial one gives a null value, not a negative or huge
    // distance, so callers must tell null from a real 0.
    EXPECT_TRUE(KmRodados(QStringLiteral("1000"), QStringLiteral("0")).isNull());
    EXPECT_TRUE(KmRodados(QStringLiteral("-1"), QStringLiteral("10")).isNull());
}

// Reimbursements: an empty one takes PARTS silently, an equal one asks nothing, a different one
// asks and takes PARTS only on yes.
TEST(RegrasDaViagem, Reembolsos)
{
    TParametrosDaViagem p = Padrao();
    // Indexed like the rules: lunch 25, dinner 30, overnight 80.
    p.Valor = {QVariant(25.0), QVariant(30.0), QVariant(80.0)};
    TViagem v;
    // One value for each path: lunch empty, dinner equal to PARTS, overnight 90 against 80.
    v.Valor = {QVariant(), QVariant(30.0), QVariant(90.0)};
    QList<int> perguntas;
    // The callback receives the index of the meal in doubt and its result is the user's answer.
    // Recording the index proves that only meal 2 was asked about; answering no keeps its 90.
    AjustarReembolsos(v, p, [&](int i) {
        perguntas << i;
        return false;
    });
    EXPECT_EQ(perguntas, QList<int>{2});
    EXPECT_DOUBLE_EQ(v.Valor[0].toDouble(), 25);
    EXPECT_DOUBLE_EQ(v.Valor[2].toDouble(), 90);
    // Works on the v left by the first call, now 25, 30 and 90, so the overnight value is again
    // the only one that differs and the yes turns it into 80.
    AjustarReembolsos(v, p, [](int) { return true; });
    EXPECT_DOUBLE_EQ(v.Valor[2].toDouble(), 80);
}

// Gives the tests one small company whose rows each serve a case. Fuelling 602 has its type in
// lower case and must still be listed, document 502 belongs to driver 31 and must stay out of the
// lists of driver 30, and people 40, 41 and 70 are registered without being drivers. Changing a
// row here changes the expected lists in several tests.
class ViagensNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // Must come first: ModuloDados, used by the rest of the setup, is provided by the base
        // class.
        ModuloConectado::SetUp();
        // A null module means there is no database to fill. Skipping inside SetUp also keeps the
        // test body from running, so the tests may use ModuloDados without checking it.
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // driver 30 with vehicle 7; trips 500 and 501; internal fuellings 601 (free), 602 (of 500),
        // 603 (of 501), 604 (another vehicle); external 701 (free, diesel and a non-fuel line)
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD) values (30, 'João Motorista'), (40, 'Cliente Um'), (41, 'Destino Dois'), (70, 'Posto')",
                 "insert into Motorista (motorista) values (30)",
                 "insert into Veículo (Veículo, Descrição, Placa) values (7, 'Caminhão', 'ABC1234'), (8, 'Outro', 'XYZ9999')",
                 "insert into REF (NUMREF, Ident, e_Combustivel) values (5, 'Diesel', 'S'), (9, 'Filtro', 'N')",
                 "insert into PARTS (ValorAlmoço, ValorJantar, ValorPernoite, AlmoçoInicioJornada, AlmoçoFinalJornada, JantarInicioJornada, "
                 "JantarFinalJornada, PernoiteInicioJornada, PernoiteFinalJornada) values (25, 30, 80, '1899-12-30 11:00:00', "
                 "'1899-12-30 11:00:00', '1899-12-30 19:00:00', '1899-12-30 19:00:00', '1899-12-30 19:00:00', '1899-12-30 22:00:00')",
                 "insert into DOCREC (NUMINT, Tipo, CODDOC, NUMDOC, SERDOC, DATAEMI, CLIENTE, REMETENTE, DESTINAT, CodMotorista, Veículo, PLACA, "
                 "LOCENTREGA, PESOLIQ, VALORLCTO) values "
                 "(500, 'Conhecimento de transporte', 'CTR', 11, '1', '2024-05-01 10:00:00', 40, 40, 41, 30, 7, 'ABC1234', 'Obra Norte', 1200, 900), "
                 "(501, 'Conhecimento de transporte', 'CTR', 12, '1', '2024-05-03 10:00:00', 40, 40, 41, 30, 7, 'ABC1234', 'Obra Sul', 800, 500), "
                 "(502, 'Conhecimento de transporte', 'CTR', 13, '1', '2024-05-03 10:00:00', 40, 40, 41, 31, 7, 'ABC1234', 'Outro', 1, 1)",
                 "insert into DOCREC (NUMINT, Tipo, DATAEMI, CLIENTE, CodMotorista, Veículo, VinculoCTR) values "
                 "(601, 'Abastecimento interno', '2024-05-01 10:00:00', 40, 30, 7, null), (602, 'abastecimento interno', '2024-05-02 10:00:00', 40, 30, 7, 500), "
                 "(603, 'Abastecimento interno', '2024-05-02 10:00:00', 40, 30, 7, 501), (604, 'Abastecimento interno', '2024-05-02 10:00:00', 40, 30, 8, null)",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (601, 5, 100, 5), (602, 5, 80, 5), (603, 5, 60, 5), (604, 5, 10, 5)",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, CodMotorista, Veículo, VALORLCTO) values "
                 "(701, 'Abastecimento externo', 70, '2024-05-01 10:00:00', 30, 7, 260)",
                 "insert into DOCPAGCP (NUMINT, NUMREF, QTDE, VALOR) values (701, 5, 50, 250), (701, 9, 1, 10)"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // Answers Ok to every message so that no test waits for a user. A test that needs another
        // answer replaces this function.
        presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Ok; };
    }
    // Returns the first column of the first row, so it is meant for queries that yield one row,
    // such as a count or a lookup by trip key.
    QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.field(0).value();
    }
    // Shows the whole link state as "fuelling:trip", with 0 for no link, joining the internal
    // fuellings of DOCREC and the external one of DOCPAG. The order by number keeps 601 first and
    // 701 last, which the checks through first() and last() depend on.
    QStringList Vinculos()
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select NUMINT, coalesce(VinculoCTR, 0) from DOCREC where NUMINT between 601 and 604 union all "
                                "select NUMINT, coalesce(VinculoCTR, 0) from DOCPAG where NUMINT = 701 order by 1"));
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << QStringLiteral("%1:%2").arg(d.field(0).asInteger()).arg(d.field(1).asInteger());
        return r;
    }
    // Walks the dataset to its end and leaves it there. A caller that goes on to toggle a mark
    // must first place the cursor again with first() or locate().
    static QStringList Linhas(db::Dataset &d)
    {
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(QStringLiteral("Tipo")).asString() + u':' + d.fieldByName(QStringLiteral("Numint")).asString() + u':'
                     + d.fieldByName(QStringLiteral("Marca")).asString();
        return r;
    }
};

// Links only where unlinked, unlinks only what this trip linked, and a fuelling that another trip
// took rolls back the trip row and every link of the closing.
TEST_F(ViagensNoBanco, VinculosCondicionais)
{
    TViagem v;
    v.InicioJornada = Em(1, 8);
    // Each entry is external or not, number, marked or not. The four cover linking a free internal
    // one (601), unlinking one of this trip (602), linking a free external one (701) and leaving
    // unmarked one that had no link (604), which must not count as an error.
    const QList<TAbastecimentoDaViagem> primeira{{false, 601, true}, {false, 602, false}, {true, 701, true}, {false, 604, false}};
    // Trip and fuellings go in as pointers because either may be null: a null trip writes only
    // links, a null list writes only the trip row.
    GravarViagem(ModuloDados->Empresa, 500, &v, &primeira);
    EXPECT_EQ(Vinculos(), (QStringList{"601:500", "602:0", "603:501", "604:0", "701:500"}));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocViagens where Chave_Docrec = 500 and InicioJornada is not null")).toInt(), 1);

    // 603 belongs to trip 501: nothing of this closing stays
    TViagem outra;
    outra.InicioJornada = Em(3, 8);
    outra.Documento = 502;
    // 604 is free and comes before 603, so its link could be made before the refusal. Finding it
    // at 0 afterwards shows a rollback and not merely an early stop.
    const QList<TAbastecimentoDaViagem> tomada{{false, 604, true}, {false, 603, true}};
    EXPECT_THROW(GravarViagem(ModuloDados->Empresa, 502, &outra, &tomada), EErro);
    EXPECT_EQ(Vinculos(), (QStringList{"601:500", "602:0", "603:501", "604:0", "701:500"}));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocViagens where Chave_Docrec = 502")).toInt(), 0);
    // unmarking on another trip never frees this trip's fuelling
    const QList<TAbastecimentoDaViagem> desmarcada{{false, 601, false}};
    // Unlike marking a fuelling that was taken, unmarking one that belongs to another trip raises
    // nothing; it simply changes no row.
    GravarViagem(ModuloDados->Empresa, 501, nullptr, &desmarcada);
    EXPECT_EQ(Vinculos().first(), QStringLiteral("601:500"));
}

// Include mode lists the unlinked fuellings of the driver and vehicle; marking two links both.
// Change mode lists the trip's own; unmarking one unlinks it in the transaction of the trip row,
// and "Adicionar" brings the free ones in.
TEST_F(ViagensNoBanco, EdicaoMarcaEDesmarca)
{
    {
        // The arguments are parent, trip document, driver, vehicle and mode, where false includes
        // and true changes.
        TEdicaoControleDeViagens dialogo(nullptr, 500, 30, 7, false);
        // The dialog has not been shown, so isVisible() would be false for any child;
        // isVisibleTo() tells whether the button would appear with the dialog.
        EXPECT_FALSE(dialogo.btnAdicionar->isVisibleTo(&dialogo));
        // 602 and 603 are already linked and 604 is of another vehicle, so they stay out. 701
        // appears once although it has two item lines, one of them not fuel.
        EXPECT_EQ(Linhas(dialogo.Abastecimento), (QStringList{"Externo:701:0", "Interno:601:0"}));
        dialogo.Abastecimento.first();
        // Toggles the mark of the current row, which is why the cursor is moved before each call.
        dialogo.AlternarMarca();
        dialogo.Abastecimento.next();
        dialogo.AlternarMarca();
        dialogo.edtInicioJornada->setDateTime(Em(1, 8));
        dialogo.edtFimJornada->setDateTime(Em(2, 20));
        dialogo.edtKmInicial->setText(QStringLiteral("1000"));
        dialogo.edtKmFinal->setText(QStringLiteral("1350"));
        // Fills the distance box from the two readings typed above: 1350 - 1000 = 350.
        dialogo.MostrarKm();
        EXPECT_EQ(dialogo.edtKm->text(), QStringLiteral("350"));
        // The reimbursement boxes were left empty, so the save fills them from PARTS without
        // asking: 25 + 30 + 80 = 135.
        dialogo.Gravar();
    }
    // 602 keeps its earlier link to 500: include mode did not list it, and the save leaves
    // unlisted fuellings alone.
    EXPECT_EQ(Vinculos(), (QStringList{"601:500", "602:500", "603:501", "604:0", "701:500"}));
    // the empty reimbursements took PARTS
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select ValorAlmoco + ValorJantar + ValorPernoite from DocViagens where Chave_Docrec = 500")).toDouble(),
                     135);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select KmFinal from DocViagens where Chave_Docrec = 500")).toDouble(), 1350);

    // Makes lunch the only reimbursement that differs from PARTS, 20 against 25, so the save below
    // must ask exactly one question.
    ModuloDados->Empresa.execute(QStringLiteral("update DocViagens set ValorAlmoco = 20 where Chave_Docrec = 500"));
    // Frees 602 so that "Adicionar" has a fuelling to bring in.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set VinculoCTR = null where NUMINT = 602"));
    QStringList perguntas;
    // Replaces the Ok of SetUp: records each question and says yes, which lets the test check both
    // the number of questions and the effect of accepting.
    presenter.responder = [&](const ui::Message &m) -> std::optional<ui::ModalResult> {
        perguntas << m.text;
        return ui::ModalResult::Yes;
    };
    {
        TEdicaoControleDeViagens dialogo(nullptr, 500, 30, 7, true);
        EXPECT_EQ(Linhas(dialogo.Abastecimento), (QStringList{"Externo:701:1", "Interno:601:1"}));
        // Fatal because AlternarMarca acts on the current row: after a failed locate the test
        // would go on with the wrong fuelling.
        ASSERT_TRUE(dialogo.Abastecimento.locate(QStringLiteral("Numint"), 601));
        dialogo.AlternarMarca();
        // Runs with an unsaved change pending, the unmarked 601, since adding reopens the list and
        // must carry such marks over.
        dialogo.Adicionar();
        // the free one joins and the unmarking survives the reopening
        EXPECT_EQ(Linhas(dialogo.Abastecimento), (QStringList{"Externo:701:1", "Interno:601:0", "Interno:602:0"}));
        ASSERT_TRUE(dialogo.Abastecimento.locate(QStringLiteral("Numint"), 602));
        dialogo.AlternarMarca();
        dialogo.edtObservacao->setText(QString::fromUtf8("Chuva na serra"));
        dialogo.Gravar();
    }
    // One save made both changes, 601 released and 602 linked, while 701, whose mark was not
    // touched, kept its link.
    EXPECT_EQ(Vinculos(), (QStringList{"601:0", "602:500", "603:501", "604:0", "701:500"}));
    EXPECT_EQ(perguntas, QStringList{QString::fromUtf8("Deseja atualizar o valor referente ao reembolso para o almoço  ?")});
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select ValorAlmoco from DocViagens where Chave_Docrec = 500")).toDouble(), 25);
    EXPECT_EQ(Valor(QStringLiteral("select ObsMotorista from DocViagens where Chave_Docrec = 500")).toString(), QString::fromUtf8("Chuva na serra"));

    // untouched marks write nothing: a link another desk removed meanwhile stays removed
    {
        TEdicaoControleDeViagens dialogo(nullptr, 500, 30, 7, true);
        EXPECT_FALSE(dialogo.Sujo());
        // Done behind the open dialog, which still shows 701 as marked. If the save wrote every
        // mark instead of the changed ones, it would link 701 again.
        ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set VinculoCTR = null where NUMINT = 701"));
        dialogo.Gravar();
    }
    EXPECT_EQ(Vinculos().last(), QStringLiteral("701:0"));
}

// Two desks on one trip: the second save, made over the row as it was, is refused with its links
// and leaves the first desk's row as it wrote it.
TEST_F(ViagensNoBanco, OutraEstacaoAlterouAViagem)
{
    TEdicaoControleDeViagens primeira(nullptr, 500, 30, 7, false);
    // Both dialogs are opened before either saves, so both start from the same state. Opening this
    // one after the first save would leave no conflict to detect.
    TEdicaoControleDeViagens segunda(nullptr, 500, 30, 7, false);
    primeira.edtKmInicial->setText(QStringLiteral("1000"));
    primeira.Gravar();
    segunda.edtKmInicial->setText(QStringLiteral("2000"));
    // The first row is the external 701. Marking it gives the refused save a link to lose, and
    // 701:0 at the end shows that none was kept.
    segunda.Abastecimento.first();
    segunda.AlternarMarca();
    // A try block instead of EXPECT_THROW, because the text must be checked too: another EErro
    // would not prove that the conflict was noticed.
    try {
        segunda.Gravar();
        ADD_FAILURE() << "a gravação sobre a viagem alterada passou";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8("foi alterada em outra estação"))) << e.Mensagem().toStdString();
    }
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select KmInicial from DocViagens where Chave_Docrec = 500")).toDouble(), 1000);
    EXPECT_EQ(Vinculos(), (QStringList{"601:0", "602:500", "603:501", "604:0", "701:0"}));
}

// The list: driver required, recording state, order only by a column of the list, the trip sheet.
TEST_F(ViagensNoBanco, SelecaoEFicha)
{
    TViagem v;
    v.InicioJornada = Em(1, 8);
    v.FimJornada = Em(2, 20);
    v.ChegadaCanteiro = Em(1, 12);
    v.SaidaCanteiro = Em(2, 18);
    // Writes a trip row for 500 and leaves 501 without one. That difference is what the include
    // and change filters below tell apart.
    GravarViagem(ModuloDados->Empresa, 500, &v, nullptr);

    TMontarControleDeViagens janela;
    // The driver box is still empty, so the search is refused before any list is shown.
    EXPECT_THROW(janela.Pesquisar(), EErro);
    // F2 in the driver box lists the registered drivers only; the chosen one's code and name show
    janela.show();
    {
        QStringList nomes;
        // While this object lives, a modal window is handed to the function instead of waiting for
        // a user, and the number returned is its result.
        ui::ScopedModalRunner dialogo([&](QWidget *w) {
            auto *grade = qobject_cast<TEdicaoTabelaEmGrid *>(w);
            // Any other window is cancelled, which leaves the list of names empty and makes the
            // checks below fail instead of hang.
            if (!grade)
                return int(ui::ModalResult::Cancel);
            db::Dataset &d = grade->Frame->qryEdicao;
            for (d.first(); !d.eof(); d.next())
                nomes << d.fieldByName(QStringLiteral("Nome")).asString();
            // The locate also chooses the driver: it leaves the cursor on 30, and the window takes
            // the current row on Ok.
            return d.locate(QStringLiteral("Motorista"), 30) ? int(ui::ModalResult::Ok) : int(ui::ModalResult::Cancel);
        });
        bool achou = false;
        // The action is found by name and shortcut and triggered directly, so the test does not
        // depend on keyboard focus.
        for (QAction *a : janela.edtMotorista->actions())
            if (a->objectName() == u"_Pesquisar_" && a->shortcut() == QKeySequence(Qt::Key_F2)) {
                achou = true;
                a->trigger();
            }
        ASSERT_TRUE(achou);
        // The other people of CADASTRO are absent because they have no row in Motorista.
        EXPECT_EQ(nomes, QStringList{QString::fromUtf8("João Motorista")});
        EXPECT_EQ(janela.edtMotorista->text(), QStringLiteral("30"));
        EXPECT_EQ(janela.lblMotorista->text(), QString::fromUtf8("João Motorista"));
    }
    delete &ObterEdicaoTabelaEmGrid();
    janela.edtMotorista->setText(QStringLiteral("30"));
    janela.edtDe->setDate(QDate(2024, 5, 1));
    // The end day counts in full: 501 was issued on 3 May at 10:00 and must be found with this
    // limit.
    janela.edtAte->setDate(QDate(2024, 5, 3));
    // Reads the document numbers in the order of the list, so the comparisons check sorting as
    // well as content.
    const auto internos = [&] {
        QStringList r;
        for (janela.qryCT.first(); !janela.qryCT.eof(); janela.qryCT.next())
            r << janela.qryCT.fieldByName(QStringLiteral("Interno")).asString();
        return r;
    };
    struct Caso {
        QRadioButton *botao;
        QStringList esperados;
    } casos[] = {{janela.rdbIncluir, {"501"}}, {janela.rdbAlterar, {"500"}}, {janela.rdbTodos, {"500", "501"}}};
    for (const Caso &c : casos) {
        c.botao->setChecked(true);
        janela.Pesquisar();
        EXPECT_EQ(internos(), c.esperados) << c.botao->text().toStdString();
    }
    janela.Pesquisar(QStringLiteral("Destino"));
    EXPECT_EQ(internos(), (QStringList{"500", "501"}));
    // Ordem() returns the column that was accepted, which shows the name was used and not just
    // ignored.
    EXPECT_EQ(janela.Ordem(), QStringLiteral("Destino"));
    // a name outside the list's columns never reaches the statement
    janela.Pesquisar(QStringLiteral("Destino]; delete from DOCREC; --"));
    // An unknown name clears the order and the search still runs, so the list keeps both
    // documents.
    EXPECT_EQ(janela.Ordem(), QString());
    EXPECT_EQ(internos(), (QStringList{"500", "501"}));
    // The filter is written as column, colon and value; only 501 is delivered at "Obra Sul".
    janela.memFiltro->setPlainText(QStringLiteral("Destino: Obra Sul"));
    janela.Pesquisar();
    EXPECT_EQ(internos(), QStringList{"501"});

    // "Listar..." prints the current document's sheet
    janela.memFiltro->clear();
    // The filter left only 501 in the list, so the search is repeated to bring 500 back before it
    // is located.
    janela.Pesquisar();
    ASSERT_TRUE(janela.qryCT.locate(QStringLiteral("Interno"), 500));
    {
        QString titulo;
        // Starts at -1 so that a window of another class, or none at all, cannot pass for a report
        // with one row.
        int linhas = -1;
        // Title and row count are read here, while the report window is still open; the Cancel
        // then closes it.
        ui::ScopedModalRunner responder([&](QWidget *w) {
            titulo = w->windowTitle();
            if (auto *j = qobject_cast<TRelatorioBase *>(w))
                linhas = j->Campos.recordCount();
            return int(ui::ModalResult::Cancel);
        });
        janela.btnListar->click();
        EXPECT_TRUE(titulo.startsWith(QStringLiteral("Controle de viagens: Listagem"))) << titulo.toStdString();
        EXPECT_EQ(linhas, 1);
    }
    // No event loop runs in the test, so objects waiting for deleteLater() would stay alive; this
    // destroys them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        // A new window with no search made has no current document. Editing then gives a message
        // through the presenter, not an exception.
        TMontarControleDeViagens vazia;
        vazia.btnEditar->click();
        EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Nenhum documento de transporte foi selecionado")))
            << presenter.texts().join(u'\n').toStdString();
    }

    db::Dataset ficha;
    AbrirFichaDaViagem(ficha, 500);
    ASSERT_EQ(ficha.recordCount(), 1);
    // The saved journey is the first case of the rules, 08:00 to 20:00 of the next day, so the
    // sheet must repeat its 3 Diarias, 3 lunches and 2 overnights.
    EXPECT_EQ(ficha.fieldByName(QStringLiteral("Diarias")).asInteger(), 3);
    EXPECT_EQ(ficha.fieldByName(QString::fromUtf8("Almoço")).asInteger(), 3);
    EXPECT_EQ(ficha.fieldByName(QStringLiteral("Pernoite")).asInteger(), 2);
    // Arrival at 12:00 and departure at 18:00 of the next day make 30 hours at the site, hence 6.
    EXPECT_EQ(ficha.fieldByName(QStringLiteral("Toco")).asInteger(), 6);
    EXPECT_EQ(ficha.fieldByName(QStringLiteral("Hora fim da Jornada")).asString(), QStringLiteral("20:00"));
    EXPECT_EQ(ficha.fieldByName(QStringLiteral("Motorista")).asString(), QString::fromUtf8("João Motorista"));
}

}

namespace viagens_marca_teste {

// "Marca" is a box: a click on it marks the fuelling as a double click does, a second one unmarks it.
TEST_F(ViagensNoBanco, MarcaEhUmaCaixaDeMarcar)
{
    TEdicaoControleDeViagens dialogo(nullptr, 500, 30, 7, false);
    // The view must be shown and its events processed before it has the geometry that visualRect()
    // and the clicks rely on.
    dialogo.show();
    QApplication::setActiveWindow(&dialogo);
    QApplication::processEvents();
    QAbstractItemView *grade = dialogo.grdAbastecimentos;
    ui::DatasetModel *modelo = dialogo.grdAbastecimentos->datasetModel();
    // Row 1 is the internal 601, as the external 701 comes first. The column is looked up by name
    // so that moving columns does not break the test.
    const QModelIndex celula = modelo->index(1, modelo->columnOf(QStringLiteral("Marca")));
    ASSERT_TRUE(celula.isValid());
    EXPECT_TRUE(modelo->flags(celula) & Qt::ItemIsUserCheckable);
    QStyleOptionViewItem opcao;
    opcao.initFrom(grade->viewport());
    opcao.rect = grade->visualRect(celula);
    // Without the check indicator feature the style reserves no place for the box, and the point
    // computed below would not fall on it.
    opcao.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    // Asks the current style where it draws the box inside the cell, so the click lands on it
    // whatever the style or cell size.
    const QPoint caixa = grade->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, grade).center();
    // the row is chosen first, then its box ticked
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(modelo->index(1, modelo->columnOf(QStringLiteral("Tipo")))).center());
    QApplication::processEvents();
    EXPECT_EQ(Linhas(dialogo.Abastecimento), (QStringList{"Externo:701:0", "Interno:601:0"}));
    // Two clicks on the same point, on and then off. 701 is compared each time too, so a click
    // that marked the wrong row would be seen.
    for (const char *esperado : {"Interno:601:1", "Interno:601:0"}) {
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, caixa);
        QApplication::processEvents();
        EXPECT_EQ(Linhas(dialogo.Abastecimento), (QStringList{"Externo:701:0", QString::fromLatin1(esperado)}));
    }
    // The mark is back at its first value, yet the dialog counts as changed: touching a mark is
    // enough, in contrast to a dialog just opened.
    EXPECT_TRUE(dialogo.Sujo());
}

} // namespace viagens_marca_teste
