// Dropping down the "Previsão" cell of the classification dialog opens "Previsões" in selection
// mode: the forecasts of the side for twelve months from the due date's; the one chosen goes
// into the line, and Cancel leaves it as it was. On either engine.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/parcelas/EdicaoDocFinanceiroCls.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "Sf/impostos/DespesasVinculadas.h"

#include "Repositorio/core/Personalizacao.h"
#include "Sf/previsao/SelecionarPrevisao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"
#include "../ParametroDaEmpresa.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace seletordeprevisao_teste {

// Exercises how a forecast (a DOCPAG row of Tipo 'Previsão') gets tied to a cost-centre line
// through NUMPREV. SetUp fills the company database with four forecasts and one common payable,
// and the tests find them again by description through numero(). Two tests open the selection
// window, from the classification dialog and from the editor's grid, with a modal runner answering
// in the user's place. The other two call the month lookup directly and through the copying of
// cost centres to a linked payable. The window tests look at a span of months, the lookup tests at
// a single month.
class SeletorDePrevisao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
        DesligarTodasAsPersonalizacoes();
        // Only ADM is registered here, though one forecast below is booked to OBR.
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('ADM', 'Administração', 'N')"));
        // In the range of a due date in June 2026 (May to July), of the category and the centre:
        // the first and the last day; out: August, another centre, a common payable.
        for (const auto &[tipo, data, centro, historico] :
             {std::tuple{"Previsão", "2026-05-01", "ADM", "Maio"}, std::tuple{"Previsão", "2026-07-31 18:00", "ADM", "Julho"},
              std::tuple{"Previsão", "2026-08-01", "ADM", "Agosto"}, std::tuple{"Previsão", "2026-06-10", "OBR", "Outro centro"},
              std::tuple{"Comum", "2026-06-10", "ADM", "Comum"}}) {
            // The 18:00 on the last day of July makes sure a due date with a time still counts as
            // belonging to its month.
            ModuloDados->Empresa.execute(QString::fromUtf8("insert into DOCPAG (Tipo, DATAEMI, DATAVENC, VALORLCTO, VALOR, HISTORICO)"
                                                           " values ('%1', '2026-01-01', '%2', 80, 80, '%3')")
                                             .arg(QString::fromUtf8(tipo), QLatin1String(data), QString::fromUtf8(historico)));
            // max(NUMINT) picks up the document inserted just above, so this must follow its
            // insert at once, with no other DOCPAG row in between. All the rows share category
            // 1.1, which leaves the centre, date and type as the differences.
            ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) select max(NUMINT), '1.1', '%1', 80 from DOCPAG")
                                             .arg(QLatin1String(centro)));
        }
    }
    // The forecasts the window lists, in its order, each once.
    static QList<int> Listadas(TSelecionarPrevisao &janela)
    {
        // A forecast may come back on more than one row, so a number already collected is skipped
        // and the first position is kept. The walk leaves the dataset at its end: a caller that
        // wants a current row must locate it afterwards.
        QList<int> l;
        db::Dataset &d = janela.qryPrevisoes;
        for (d.first(); !d.eof(); d.next())
            if (!l.contains(d.fieldByName(QStringLiteral("NUMINT")).asInteger()))
                l << d.fieldByName(QStringLiteral("NUMINT")).asInteger();
        return l;
    }
    // Numbers are given by the database, so the tests ask for them by description. This relies on
    // each description searched for being unique in DOCPAG; 'Julho de novo' does not match 'Julho'
    // because the comparison is for equality.
    int numero(const char *historico)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8("select NUMINT from DOCPAG where HISTORICO = '%1'").arg(QString::fromUtf8(historico)));
        d.open();
        return d.field(0).asInteger();
    }
};

TEST_F(SeletorDePrevisao, OCampoPrevisaoEscolheEntreAsPrevisoesDaLinha)
{
    CriarMDConsultas();
    // Releases the queries module when the test leaves, also when a failed ASSERT returns early.
    // Being declared before the datasets and the dialog, it is destroyed after them.
    struct Liberar {
        ~Liberar() { LiberarMDConsultas(); }
    } liberar;
    db::Dataset categorias, centros;
    // Local datasets have no connection and no query to take their structure from, so the fields
    // are added by hand before open().
    categorias.setLocal(true);
    categorias.addField(QStringLiteral("CONTAEV"), db::FieldType::String, 20);
    categorias.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    centros.setLocal(true);
    for (const char *c : {"CONTAEV", "CONTACC"})
        centros.addField(QString::fromLatin1(c), db::FieldType::String, 20);
    centros.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    centros.addField(QStringLiteral("NUMPREV"), db::FieldType::Integer);
    centros.addField(QStringLiteral("Obra"), db::FieldType::Integer);
    categorias.open();
    centros.open();
    categorias.append();
    categorias.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("1.1"));
    categorias.fieldByName(QStringLiteral("VALOR")).setValue(80.0);
    categorias.post();
    // NUMPREV is left unset on this line, which is what the check after Cancel relies on.
    centros.append();
    centros.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("1.1"));
    centros.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("ADM"));
    centros.fieldByName(QStringLiteral("VALOR")).setValue(80.0);
    centros.post();

    TEdicaoDocFinanceiroCls cls(nullptr, false, true);
    auto *previsao = new TEdicaoDocFinanceiroPrevisao(&cls);
    // The due date is supplied by a callback. With 15 June 2026 the list should start in June, so
    // Maio falls before it while Julho and Agosto fall inside.
    previsao->Vencimento = [] { return QDate(2026, 6, 15); };
    cls.Previsao = previsao;
    cls.AlterarClassificacao(categorias, centros, 80);
    cls.show();
    // Lets the events raised by show() run before the focus and the current cell are set.
    QApplication::processEvents();
    // The column is looked up by its field name, so the test does not depend on the grid's column
    // order. If it is not shown the index stays -1 and the assertion below stops the test before
    // an invalid cell is used.
    int colunaPrevisao = -1;
    for (int c = 0; c < cls.grdCC->model()->columnCount(); ++c)
        if (const db::Field *f = cls.grdCC->fieldAtColumn(c); f && f->fieldName() == u"InfoPrev")
            colunaPrevisao = c;
    ASSERT_GE(colunaPrevisao, 0);
    cls.grdCC->setFocus();
    cls.grdCC->setCurrentIndex(cls.grdCC->model()->index(0, colunaPrevisao));

    QList<int> listadas;
    QString titulo;
    bool escolher = false;
    // Stands in for the user while a modal window is open: it gets the window and returns the
    // result to close it with. The captures are by reference, so changing escolher later changes
    // the answer of the next opening.
    ui::ScopedModalRunner escolha([&](QWidget *w) {
        auto *janela = qobject_cast<TSelecionarPrevisao *>(w);
        // A modal window of another kind is cancelled, which leaves titulo and listadas empty and
        // makes the checks below fail instead of the test hanging.
        if (!janela)
            return int(ui::ModalResult::Cancel);
        titulo = w->windowTitle();
        EXPECT_TRUE(janela->Selecao);
        EXPECT_EQ(janela->btnRealizar->text(), QStringLiteral("OK"));
        EXPECT_EQ(janela->btnFechar->text(), QStringLiteral("Cancelar"));
        listadas = Listadas(*janela);
        // The row is located even when the answer is Cancel. The line staying empty then shows
        // that Cancel was respected, not merely that no row was current. It has to come after
        // Listadas, which moves the cursor to the end.
        janela->qryPrevisoes.locate(QStringLiteral("NUMINT"), numero("Julho"), {});
        return int(escolher ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
    });
    const auto descer = [&cls] {
        // Alt+Down is the drop-down key of the cell. sendEvent delivers it synchronously, so the
        // window has been opened and answered by the time descer() returns.
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
        QApplication::sendEvent(cls.grdCC, &tecla);
    };
    descer();
    EXPECT_EQ(titulo, QString::fromUtf8("Previsões"));
    // Agosto, Julho, Outro centro is alphabetical order, not the order of dates or of insertion.
    // The common payable is missing because of its type; Outro centro is present although the
    // line's centre is ADM.
    EXPECT_EQ(listadas, (QList<int>{numero("Agosto"), numero("Julho"), numero("Outro centro")})) << "by description";
    EXPECT_TRUE(cls.qryCC.fieldByName(QStringLiteral("NUMPREV")).isNull()) << "Cancel leaves the line";
    escolher = true;
    descer();
    EXPECT_EQ(cls.qryCC.fieldByName(QStringLiteral("NUMPREV")).asInteger(), numero("Julho"));
    // The text column must follow the number: after the choice it shows the description of the
    // forecast too.
    EXPECT_TRUE(cls.qryCC.fieldByName(QStringLiteral("InfoPrev")).asString().contains(QStringLiteral("Julho")))
        << cls.qryCC.fieldByName(QStringLiteral("InfoPrev")).asString().toStdString();
}

// The editor's own cost-centre grid shows the line's forecast in "Previsão"; F4 or a double
// click there lists the side's forecasts around the document's due date, whatever the line's
// category and cost centre, and writes the one chosen into the line.
TEST_F(SeletorDePrevisao, AColunaPrevisaoDoEditor)
{
    // Set before the editor is built, because the test then requires the new editor to have its
    // Previsao object.
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarPrevisão", "P"));
    // The document being edited is itself a DOCPAG row, of type Comum, so it must not appear among
    // the forecasts offered. Its due date of 15 June 2026 places the range.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (Tipo, DATAEMI, DATAVENC, VALORLCTO, VALOR, HISTORICO, SITPGTO)"
                                                " values ('Comum', '2026-06-01', '2026-06-15', 80, 80, 'Documento', 'P')"));
    const int documento = numero("Documento");
    ModuloDados->Empresa.execute(
        QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (%1, '1.1', 'ADM', 80)").arg(documento));
    TEdicaoDocFinanceiro e(nullptr, 1, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e.NaoInicializado());
    ASSERT_NE(e.Previsao, nullptr);
    // The key text goes in first, since the search that follows loads the record it names.
    e.DefinirTextoDaChave(QString::number(documento));
    e.BuscarRegistroDaChave();
    db::Dataset &centros = *e.Conjunto(QStringLiteral("qryDocpagcc"));
    // The cost-centre dataset may already be open after the record is loaded; it is opened here
    // only if it is not.
    if (!centros.isActive())
        centros.open();
    ASSERT_EQ(centros.recordCount(), 1);
    TGradeEdicao *grade = e.grdDocpagcc;
    int colunaPrevisao = -1;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (const db::Field *f = grade->fieldAtColumn(c); f && f->fieldName() == u"InfoPrev")
            colunaPrevisao = c;
    ASSERT_GE(colunaPrevisao, 0);
    EXPECT_EQ(grade->model()->headerData(colunaPrevisao, Qt::Horizontal).toString(), QString::fromUtf8("Previsão"));
    grade->setCurrentIndex(grade->model()->index(0, colunaPrevisao));

    QList<int> listadas;
    // Zero means "answer Cancel"; a forecast number means "choose this one and answer OK". The
    // runner reads it at each opening.
    int escolhida = 0;
    ui::ScopedModalRunner escolha([&](QWidget *w) {
        auto *janela = qobject_cast<TSelecionarPrevisao *>(w);
        if (!janela)
            return int(ui::ModalResult::Cancel);
        listadas = Listadas(*janela);
        if (!escolhida)
            return int(ui::ModalResult::Cancel);
        janela->qryPrevisoes.locate(QStringLiteral("NUMINT"), escolhida, {});
        return int(ui::ModalResult::Ok);
    });
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(grade, &f4);
    // Only which forecasts are listed matters here, so both lists are sorted before they are
    // compared.
    std::sort(listadas.begin(), listadas.end());
    QList<int> esperadas{numero("Outro centro"), numero("Julho"), numero("Agosto")};
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(listadas, esperadas);
    EXPECT_TRUE(centros.fieldByName(QStringLiteral("NUMPREV")).isNull()) << "Cancel leaves the line";
    // This forecast belongs to OBR while the line is of ADM, so choosing it shows that the line's
    // centre does not limit the choice.
    escolhida = numero("Outro centro");
    // Emits the grid's own signal in place of a mouse double click, which covers the second way of
    // opening the window.
    emit grade->duploClique();
    EXPECT_EQ(centros.fieldByName(QStringLiteral("NUMPREV")).asInteger(), escolhida);
    // The text ends with the forecast's number: for number 4 it would end in "nº4".
    EXPECT_TRUE(centros.fieldByName(QStringLiteral("InfoPrev")).asString().endsWith(QStringLiteral("nº%1").arg(escolhida)))
        << centros.fieldByName(QStringLiteral("InfoPrev")).asString().toStdString();
    // Writing the forecast into a cost-centre line must also take the document's table out of
    // Browse, or the change would not count as an edit of the document.
    EXPECT_NE(e.TabelaEdicao.state(), db::DatasetState::Browse) << "the document is being changed";
}

// The forecast of a month: of the side, category and cost centre, due in the date's month and
// year whatever its time; the lowest number of two; 0 for a common document, another year, another
// centre or the other side.
TEST_F(SeletorDePrevisao, PrevisaoDoMes)
{
    // A second July forecast for ADM, with an earlier due date but a higher number than Julho. The
    // July case asks for 1 July, exactly this one's date, and still expects Julho, so the number
    // decides and not the nearness of the date.
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into DOCPAG (Tipo, DATAEMI, DATAVENC, VALORLCTO, VALOR, HISTORICO)"
                                                   " values ('Previsão', '2026-01-01', '2026-07-01', 10, 10, 'Julho de novo')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) select max(NUMINT), '1.1', 'ADM', 10 from DOCPAG"));
    struct Caso {
        bool receber;
        const char *categoria, *centro;
        QDate data;
        // The 10 June case for ADM expects none: that month ADM has only the common payable, and
        // the June forecast belongs to OBR.
        const char *historico; // null: none found
    } casos[] = {
        {false, "1.1", "ADM", QDate(2026, 5, 20), "Maio"},
        {false, "1.1", "ADM", QDate(2026, 7, 1), "Julho"},
        {false, "1.1", "ADM", QDate(2026, 8, 31), "Agosto"},
        {false, "1.1", "OBR", QDate(2026, 6, 30), "Outro centro"},
        {false, "1.1", "ADM", QDate(2026, 6, 10), nullptr},
        {false, "1.1", "ADM", QDate(2025, 5, 20), nullptr},
        {false, "1.2", "ADM", QDate(2026, 5, 20), nullptr},
        {true, "1.1", "ADM", QDate(2026, 5, 20), nullptr},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LocalizarPrevisaoDoMes(c.receber, QString::fromLatin1(c.categoria), QString::fromLatin1(c.centro), c.data),
                  c.historico ? numero(c.historico) : 0)
            << c.centro << " " << c.data.toString(Qt::ISODate).toStdString();
}

// The cost centres a linked payable copies from its document name the month's forecast of the
// category and centre by the payable's due date, while the editor uses forecasts.
TEST_F(SeletorDePrevisao, CentrosDaDespesaVinculadaNomeiamAPrevisaoDoMes)
{
    // The same steps run with forecasts on and off. The parameter is written before the editor of
    // each pass is built, and that editor has a Previsao object only with "S".
    for (const char *usar : {"S", "N"}) {
        SCOPED_TRACE(usar);
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarPrevisão", usar));
        TEdicaoDocFinanceiro e(nullptr, 4, 1, QStringLiteral("DOCPAG"));
        ASSERT_FALSE(e.NaoInicializado());
        EXPECT_EQ(e.Previsao != nullptr, QLatin1String(usar) == QLatin1String("S"));
        db::Dataset &documento = *e.Conjunto(QStringLiteral("qryDocpagcc"));
        if (!documento.isActive())
            documento.open();
        // The document is split between two centres, so each copied row has to find its own
        // forecast.
        for (const auto &[centro, valor] : {std::pair{"ADM", 60}, std::pair{"OBR", 40}}) {
            documento.append();
            documento.fieldByName(QStringLiteral("CONTACC")).setValue(QString::fromLatin1(centro));
            documento.fieldByName(QStringLiteral("VALOR")).setValue(valor);
            documento.post();
        }
        struct Caso {
            QDate vencimento;
            const char *adm, *obr; // the forecast each row names; null: none
        };
        // In May only ADM has a forecast and in June only OBR has one, so each date should fill
        // one row and leave the other at 0.
        for (const Caso &c : {Caso{QDate(2026, 5, 15), "Maio", nullptr}, Caso{QDate(2026, 6, 10), nullptr, "Outro centro"}}) {
            db::Dataset centros;
            centros.setLocal(true);
            for (const char *campo : {"CONTACC", "CONTAEV"})
                centros.addField(QString::fromLatin1(campo), db::FieldType::String, 20);
            centros.addField(QStringLiteral("VALOR"), db::FieldType::Float);
            centros.addField(QStringLiteral("NUMPREV"), db::FieldType::Integer);
            centros.open();
            // The due date passed is the payable's own, and it alone changes between the two
            // cases.
            sf::CopiarCentrosDeCusto(e, 10, centros, QStringLiteral("1.1"), c.vencimento);
            QStringList linhas;
            // Each copied row becomes text such as "ADM=7", a row without a forecast reading as 0.
            // The comparison covers the centres, their order and the forecast numbers, not the
            // amounts.
            for (centros.first(); !centros.eof(); centros.next())
                linhas << QStringLiteral("%1=%2").arg(centros.fieldByName(QStringLiteral("CONTACC")).asString(),
                                                      QString::number(centros.fieldByName(QStringLiteral("NUMPREV")).asInteger()));
            // With "N" both rows are expected to read 0, even in a month that has a matching
            // forecast.
            const bool usa = QLatin1String(usar) == QLatin1String("S");
            EXPECT_EQ(linhas, (QStringList{QStringLiteral("ADM=%1").arg(usa && c.adm ? numero(c.adm) : 0),
                                           QStringLiteral("OBR=%1").arg(usa && c.obr ? numero(c.obr) : 0)}))
                << c.vencimento.toString(Qt::ISODate).toStdString();
        }
    }
}

}

