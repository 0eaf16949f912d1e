// Dropping down the "Previsão" cell of the classification dialog opens "Previsões": the
// forecasts of the side around the due date, of the line's category and cost centre; the one
// chosen goes into the line, and Cancel leaves it as it was. On either engine.
#include "Sf/EdicaoDocFinanceiroCls.h"
#include "Sf/ObjetosDoEditor.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/ConsultaTabela.h"
#include "Repositorio/forms/GradeEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QKeyEvent>

namespace seletordeprevisao_teste {

// Seeds payables that each miss the filter in at most one respect, so a wrong list tells which
// condition failed: date, centre or kind.
class SeletorDePrevisao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Reports the messages shown while connecting when there is no data module; a fatal
        // failure in SetUp also keeps the test body from running.
        ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
        DesligarTodasAsPersonalizacoes();
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('ADM', 'Administração', 'N')"));
        // In the range of a due date in June 2026 (May to July), of the category and the centre:
        // the first and the last day; out: August, another centre, a common payable.
        for (const auto &[tipo, data, centro, historico] :
             {std::tuple{"Previsão", "2026-05-01", "ADM", "Maio"}, std::tuple{"Previsão", "2026-07-31 18:00", "ADM", "Julho"},
              std::tuple{"Previsão", "2026-08-01", "ADM", "Agosto"}, std::tuple{"Previsão", "2026-06-10", "OBR", "Outro centro"},
              std::tuple{"Comum", "2026-06-10", "ADM", "Comum"}}) {
            // Maio and Julho sit on the two edges of the range. Julho is at 18:00 on the last day,
            // so a comparison with midnight of 31 July would lose it.
            ModuloDados->Empresa.execute(QString::fromUtf8("insert into DOCPAG (Tipo, DATAEMI, DATAVENC, VALORLCTO, VALOR, HISTORICO)"
                                                           " values ('%1', '2026-01-01', '%2', 80, 80, '%3')")
                                             .arg(QString::fromUtf8(tipo), QLatin1String(data), QString::fromUtf8(historico)));
            // The category and the centre are kept in DOCPAGCC, not in the payable. max(NUMINT)
            // picks the payable just inserted, so this must run before the next insert.
            ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) select max(NUMINT), '1.1', '%1', 80 from DOCPAG")
                                             .arg(QLatin1String(centro)));
        }
    }
    // Finds a seeded payable by its history text, which is different for each one, because the
    // numbers are given by the database.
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
    // Releases the queries module even when an ASSERT leaves the test early. Being declared before
    // the dialog, it is destroyed after it, so the module outlives the dialog.
    struct Liberar {
        ~Liberar() { LiberarMDConsultas(); }
    } liberar;
    db::Dataset categorias, centros;
    categorias.setLocal(true);
    categorias.addField(QStringLiteral("CONTAEV"), db::FieldType::String, 20);
    categorias.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    centros.setLocal(true);
    for (const char *c : {"CONTAEV", "CONTACC"})
        centros.addField(QString::fromLatin1(c), db::FieldType::String, 20);
    centros.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    // Starts out null and receives the number of the chosen forecast; the checks below tell Cancel
    // from Ok by it.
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
    // The centre's 80 matches the category's value and the total given to AlterarClassificacao.
    centros.fieldByName(QStringLiteral("VALOR")).setValue(80.0);
    centros.post();

    TEdicaoDocFinanceiroCls cls(nullptr, false, true);
    auto *previsao = new TEdicaoDocFinanceiroPrevisao(&cls);
    // The due date is asked through a function; 15 June 2026 gives the range from 1 May to 31
    // July.
    previsao->Vencimento = [] { return QDate(2026, 6, 15); };
    cls.Previsao = previsao;
    cls.AlterarClassificacao(categorias, centros, 80);
    cls.show();
    QApplication::processEvents();
    // The column is looked up by its field, not by a fixed position, and a column may have no
    // field, hence the test of f before its name.
    int colunaPrevisao = -1;
    for (int c = 0; c < cls.grdCC->model()->columnCount(); ++c)
        if (const db::Field *f = cls.grdCC->fieldAtColumn(c); f && f->fieldName() == u"InfoPrev")
            colunaPrevisao = c;
    // Fatal, because the index built from -1 below would be invalid and the key would have no cell
    // to act on.
    ASSERT_GE(colunaPrevisao, 0);
    cls.grdCC->setFocus();
    cls.grdCC->setCurrentIndex(cls.grdCC->model()->index(0, colunaPrevisao));

    QList<int> listadas;
    QString titulo;
    bool escolher = false;
    // Answers modal dialogs in place of a user while this object is in scope: the function gets
    // the dialog's widget and its return value is the modal result. The variables are captured by
    // reference, so each opening refreshes them and obeys the current value of escolher.
    ui::ScopedModalRunner escolha([&](QWidget *w) {
        auto *consulta = qobject_cast<TConsultaTabela *>(w);
        // A dialog that is not the expected query is cancelled, which leaves titulo as it was and
        // lets the checks below fail instead of the test hanging.
        if (!consulta || !consulta->ptrPesquisa)
            return int(ui::ModalResult::Cancel);
        titulo = w->windowTitle();
        listadas.clear();
        db::Dataset &d = *consulta->ptrPesquisa;
        for (d.first(); !d.eof(); d.next())
            listadas << d.field(0).asInteger();
        // The loop ends past the last line; this makes Julho, the last one listed, the current
        // line, and the current line is what Ok takes.
        d.last();
        return int(escolher ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
    });
    // Alt+Down is the key that drops down a cell. sendEvent delivers it synchronously, so the
    // dialog has been opened and answered when descer returns.
    const auto descer = [&cls] {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
        QApplication::sendEvent(cls.grdCC, &tecla);
    };
    descer();
    EXPECT_EQ(titulo, QString::fromUtf8("Previsões"));
    // List equality also checks the order, Maio before Julho, on which the choice of the last line
    // depends.
    EXPECT_EQ(listadas, (QList<int>{numero("Maio"), numero("Julho")}));
    EXPECT_TRUE(cls.qryCC.fieldByName(QStringLiteral("NUMPREV")).isNull()) << "Cancel leaves the line";
    escolher = true;
    descer();
    EXPECT_EQ(cls.qryCC.fieldByName(QStringLiteral("NUMPREV")).asInteger(), numero("Julho"));
    // The line also gets a readable description of the forecast, next to its number.
    EXPECT_TRUE(cls.qryCC.fieldByName(QStringLiteral("InfoPrev")).asString().contains(QStringLiteral("Julho")))
        << cls.qryCC.fieldByName(QStringLiteral("InfoPrev")).asString().toStdString();
}

// The range runs from the first day of the month before the due date to the last of the month after.
TEST(PeriodoDasPrevisoes, MesAnteriorAoSeguinte)
{
    // The second case starts on the 31st, goes back into the previous year and ends in a February
    // of 28 days; the third crosses into the next year. Shifting the due date by a month without
    // going to the month's edges would fail in all of them.
    for (const auto &[vencimento, de, ate] :
         {std::tuple{QDate(2026, 6, 15), QDate(2026, 5, 1), QDate(2026, 7, 31)}, std::tuple{QDate(2026, 1, 31), QDate(2025, 12, 1), QDate(2026, 2, 28)},
          std::tuple{QDate(2025, 12, 1), QDate(2025, 11, 1), QDate(2026, 1, 31)}}) {
        const auto periodo = TEdicaoDocFinanceiroPrevisao::PeriodoDasPrevisoes(vencimento);
        EXPECT_EQ(periodo.first, de) << vencimento.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(periodo.second, ate) << vencimento.toString(Qt::ISODate).toStdString();
    }
}

}
