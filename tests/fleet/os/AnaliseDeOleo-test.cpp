// Oil analyses: the result window, the colour tables and the three reports, on a real company
// database (SQLite, and PostgreSQL in the _postgres run).
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "fleet/os/AnaliseDeOleo.h"
#include "Repositorio/reports/Exportacao.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using testsupport::textos;

namespace {

// Seeds a small fleet and checks the oil analyses against it: the colour and code functions by
// table, the result window through its own buttons and handlers, the reports by what their
// prepared pages hold. The database tests share the rows SetUp inserts, so changing one row shifts
// the expected lists of several tests. A report test sets the period or colour on the window,
// calls Visualizar directly or through Impresso, and reads named items from the pages. Exportado
// takes the same window to a text file, which is compared with a stored one.
class AnaliseDeOleo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // GTEST_SKIP also returns from SetUp, so the inserts below do not run on a null
        // ModuloDados.
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // Several rows exist for their edge: TRM of CAT has no COMPARTMODCP row, TR-02 has no
        // subassembly, the result of 2025-12-31 falls one day before the period the reports ask
        // for, and CR-01 has two MOT results in March.
        for (const char *sql : {
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('PAT', 'Pátio', '01')",
                 "insert into MODELOSM (CODIGO, DESCRICAO) values ('CAT', 'Carregadeira'), ('TRA', 'Trator')",
                 "insert into COMPARTSM (CODIGO, DESCRICAO, Tipo) values ('MOT', 'Motor', 'Controlado'), ('HID', 'Hidráulico', 'Controlado'), "
                 "('TRM', 'Transmissão', 'Controlado')",
                 "insert into COMPARTMOD (Id_COMPARTMOD, Modelo, Compartimento, Complemento) values (1, 'CAT', 'MOT', '15W40'), (2, 'CAT', 'HID', 'ISO 68'), "
                 "(3, 'CAT', 'TRM', null), (4, 'TRA', 'MOT', 'SAE 30')",
                 "insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) values (1, 501, 18), (2, 502, 120.5), (4, 501, 9)",
                 "insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values (1, 'Carregadeira 1', 'CAT', 'H', 'PAT', 'Ativo'), "
                 "(2, 'Trator 2', 'TRA', 'H', 'PAT', 'Ativo')",
                 "insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (1, 'CR-01', 'CAT'), (2, 'TR-02', 'TRA')",
                 "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (1, '2026-01-01', 1000, 1000, 'Leitura'), "
                 "(1, '2026-03-01', 1500, 1500, 'Leitura'), (2, '2026-01-01', 200, 200, 'Leitura')",
                 "insert into SUBCONJSM (CODIGO, COMPARTIMENTO, EQUIPAMENTO) values ('SC-MOT', 'MOT', 'CR-01')",
                 "insert into ResultadoDeAnaliseDeOleo (Data, Veículo, COMPARTIMENTO, Resultado, Observações) values "
                 "('2026-01-10', 1, 'MOT', 'Verde', 'Normal'), ('2026-03-05', 1, 'MOT', 'Laranja', 'Silício alto'), "
                 "('2026-03-20', 1, 'MOT', 'Vermelho', 'Trocar'), ('2026-02-02', 1, 'HID', 'Amarelo', null), "
                 "('2026-01-15', 2, 'MOT', 'Laranja', null), ('2025-12-31', 2, 'MOT', 'Verde', 'Fora do período')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // The window's text export, the save dialog answered with the window's file.
    static QByteArray Exportado(TRelatorioBase &janela)
    {
        // The handler in place before is kept and put back after the export, because the lambda
        // holds janela by reference and must not outlive it.
        auto anterior = DefinirDialogoDeExportacao([&janela](QWidget *, const QString &, const QString &, const QList<TTipoExportacao> &,
                                                             TTipoExportacao) {
            return std::optional<TArquivoDeExportacao>({janela.edtExportacao->text(), TTipoExportacao::Texto});
        });
        const QByteArray texto = testsupport::ExportarTexto(janela);
        DefinirDialogoDeExportacao(anterior);
        return texto;
    }
    // Gives one string per item name, its values in page order joined by commas. Values with a
    // decimal comma run together, so 18,00 and 9,00 read "18,00,9,00".
    static QStringList Impresso(TRelatorioBase &janela, const QStringList &nomes)
    {
        // The unique_ptr deletes the preview on return; without a preview the list is empty, and
        // the caller's comparison fails instead of reading through null.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        QStringList l;
        if (!tela)
            return l;
        for (const QString &n : nomes)
            l << textos(tela->Preparado(), n).join(u',');
        return l;
    }
};

// The colour of a name, in capitals, and the month grid's codes and cells, as tables.
TEST_F(AnaliseDeOleo, CoresDosResultados)
{
    // The six digits are blue, green, red: "00A5FF" is blue 00, green A5, red FF, the orange that
    // code 4 paints below as QColor(0xFF, 0xA5, 0x00). Letter case is ignored, and an unknown or
    // empty name gives black.
    const std::pair<const char *, const char *> cores[] = {{"Verde", "00FF00"},    {"amarelo", "00FFFF"}, {"LARANJA", "00A5FF"},
                                                           {"Vermelho", "0000FF"}, {"Azul", "FF0000"},    {"Verde-Amarelo", "008080"},
                                                           {"Roxo", "000000"},     {"", "000000"}};
    for (const auto &[nome, cor] : cores)
        EXPECT_EQ(TResultadoDeAnaliseDeOleo::ObterCorDoResultado(QString::fromUtf8(nome)), QString::fromLatin1(cor)) << nome;
    // A 0 here stands for a null code: "Azul" has a colour above but no code in the month grid.
    const std::pair<const char *, int> codigos[] = {{"Verde", 1}, {"Vermelho", 2}, {"Amarelo", 3}, {"Laranja", 4}, {"Verde-Amarelo", 5}, {"Azul", 0}};
    for (const auto &[nome, codigo] : codigos) {
        const QVariant c = CodigoDaCorDeOleo(QString::fromUtf8(nome));
        EXPECT_EQ(c.isNull() ? 0 : c.toInt(), codigo) << nome;
    }
    // A null code (a month without a result) and an unknown one such as 9 both leave the cell
    // white.
    const std::pair<QVariant, QColor> celulas[] = {{1, Qt::green}, {2, Qt::red}, {3, Qt::yellow}, {4, QColor(0xFF, 0xA5, 0x00)},
                                                   {5, QColor(0x80, 0, 0)}, {QVariant(), Qt::white}, {9, Qt::white}};
    for (const auto &[codigo, cor] : celulas)
        EXPECT_EQ(CorDaCelulaDeOleo(codigo), cor) << codigo.toString().toStdString();
}

// A new result is dated by the server when its empty date is entered, an existing date stays;
// another machine reloads the compartments of its model that have components.
TEST_F(AnaliseDeOleo, JanelaDoResultado)
{
    // The second argument picks the mode: false opens the window for editing, with the delete
    // button hidden, true for maintenance.
    TResultadoDeAnaliseDeOleo edicao(nullptr, false);
    EXPECT_EQ(edicao.windowTitle(), QString::fromUtf8("Resultado De Análise De Óleo - Edição"));
    // isVisibleTo asks whether the button would show with its window; isVisible would be false
    // anyway, as the window is not shown.
    EXPECT_FALSE(edicao.btnExcluir->isVisibleTo(&edicao));
    EXPECT_EQ(edicao.cbxResultado->Itens(), (QStringList{QStringLiteral("Verde"), QStringLiteral("Amarelo"), QStringLiteral("Laranja"), QStringLiteral("Vermelho")}));

    TResultadoDeAnaliseDeOleo j(nullptr, true);
    EXPECT_EQ(j.windowTitle(), QString::fromUtf8("Resultado De Análise De Óleo - Manutenção"));
    j.btnIncluir->click();
    // The handler is called directly, since no focus event reaches a window that is not shown. Its
    // date is compared with the server's, not with this machine's clock.
    j.edtDataEnter();
    EXPECT_EQ(j.TabelaEdicao.fieldByName(QStringLiteral("Data")).value().toDateTime().date(), ModuloDados->ObterDataServidor());
    j.TabelaEdicao.fieldByName(QStringLiteral("Data")).setValue(QDateTime(QDate(2026, 4, 2), QTime(0, 0)));
    // Entering the field a second time must leave 2 April 2026 alone; the date is filled in only
    // while empty.
    j.edtDataEnter();
    EXPECT_EQ(j.TabelaEdicao.fieldByName(QStringLiteral("Data")).value().toDateTime().date(), QDate(2026, 4, 2));

    // Sets the machine on the record, runs the exit handler of the prefix field, which reloads
    // qryCompartSM for the machine's model, and then walks that query from its first row.
    const auto compartimentos = [&j](int veiculo) {
        j.TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).setValue(veiculo);
        j.edtPrefixoExit();
        QStringList c;
        for (j.qryCompartSM.first(); !j.qryCompartSM.eof(); j.qryCompartSM.next())
            c << j.qryCompartSM.fieldByName(QStringLiteral("CODIGO")).asString();
        return c;
    };
    // TRM of CAT has no components
    EXPECT_EQ(compartimentos(1), (QStringList{QString::fromUtf8("HID"), QStringLiteral("MOT")}));
    // TR-02 is of model TRA, whose single compartment is MOT; HID would remain here if the list of
    // CAT were not replaced.
    EXPECT_EQ(compartimentos(2), QStringList{QStringLiteral("MOT")});
    j.TabelaEdicao.fieldByName(QStringLiteral("COMPARTIMENTO")).setValue(QStringLiteral("MOT"));
    j.TabelaEdicao.fieldByName(QStringLiteral("Resultado")).setValue(QStringLiteral("Verde"));
    j.btnAplicar->click();
    // A dataset of its own reads the table, so the count proves that the row was written and not
    // merely held by the window.
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    // The half-open range takes any time of 2 April. It also leaves out the seeded "Verde" of
    // machine 2, dated 2025-12-31, so the count of 1 is the new row.
    d.setSql(QString::fromUtf8("select count(*) from ResultadoDeAnaliseDeOleo where Veículo = 2 and Resultado = 'Verde' and COMPARTIMENTO = 'MOT' "
                               "and Data >= '2026-04-02' and Data < '2026-04-03'"));
    d.open();
    EXPECT_EQ(d.field(0).asInteger(), 1) << presenter.texts().join(u'\n').toStdString();
}

// "Análises de Óleo": every result of the period with "Todos", only the chosen colour otherwise,
// an empty choice back to "Todos"; the subassembly of the compartment when one is mounted.
TEST_F(AnaliseDeOleo, RelatorioDasAnalises)
{
    TRelatorioAnalisesDeOleo janela(nullptr);
    janela.edtDe->setDate(QDate(2026, 1, 1));
    janela.edtAte->setDate(QDate(2026, 3, 31));
    const QStringList nomes{QStringLiteral("DetEquipamento"), QStringLiteral("DetCompartimento"), QStringLiteral("DetResultado"),
                            QStringLiteral("DetAcumulado")};
    // Rows go by machine, compartment and date. The accumulated value is that of the latest
    // reading up to the analysis: 10 January gives 1.000,00, while 5 March comes after the reading
    // of 1 March and gives 1.500,00. The text after "MOT - " is empty for TR-02, which has no
    // subassembly mounted.
    EXPECT_EQ(Impresso(janela, nomes),
              (QStringList{QStringLiteral("CR-01,CR-01,CR-01,CR-01,TR-02"), QStringLiteral("HID - ,MOT - SC-MOT,MOT - SC-MOT,MOT - SC-MOT,MOT - "),
                           QStringLiteral("Amarelo,Verde,Laranja,Vermelho,Laranja"), QStringLiteral("1.000,00,1.000,00,1.500,00,1.500,00,200,00")}));
    EXPECT_EQ(janela.DescricaoDasOpcoes(), QString::fromUtf8("Resultados: Todos \r\n Solicitação de: 01/01/2026 ate: 31/03/2026"));
    janela.cbxResultado->setCurrentText(QStringLiteral("Laranja"));
    // The order stays by machine, so 5 March of CR-01 precedes 15 January of TR-02.
    EXPECT_EQ(Impresso(janela, {QStringLiteral("DetEquipamento"), QStringLiteral("DetData")}),
              (QStringList{QStringLiteral("CR-01,TR-02"), QStringLiteral("05/03/2026,15/01/2026")}));
    janela.cbxResultado->setCurrentText(QString());
    janela.AtualizarControles();
    EXPECT_EQ(janela.cbxResultado->currentText(), QStringLiteral("Todos"));

    janela.cbxResultado->setCurrentText(QStringLiteral("Todos"));
    testsupport::CompararComOEsperado(Exportado(janela), QStringLiteral("fleet/os/golden/AnalisesDeOleo.txt"));
}

// "Análises de óleo por mês": a row per machine and compartment, a column per month, two results
// of one month in one cell (the latest).
TEST_F(AnaliseDeOleo, GradePorMes)
{
    TAnalisesDeOleoPorMes janela(nullptr);
    janela.edtDe->setDate(QDate(2026, 1, 1));
    janela.edtAte->setDate(QDate(2026, 3, 31));
    EXPECT_EQ(janela.DescricaoDasOpcoes(), QString::fromUtf8("Período: de 01/01/2026 até 31/03/2026"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    // ASSERT rather than EXPECT: the lines below read through tela.
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    // Month items are numbered from 0 at the first month of the period, so CabMes2 is March.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("CabMes0")) + textos(tela->Preparado(), QStringLiteral("CabMes2")),
              (QStringList{QStringLiteral("01/2026"), QStringLiteral("03/2026")}));
    QStringList linhas;
    // Each string is one column read down the three rows, and an empty place is a month without a
    // result. ",2," for DetMes2 means nothing for HID, code 2 (red) for MOT of CR-01, nothing for
    // TR-02.
    for (const char *n : {"DetEquipamento", "DetCompartimento", "DetMes0", "DetMes1", "DetMes2"})
        linhas << textos(tela->Preparado(), QString::fromLatin1(n)).join(u',');
    // CR-01 MOT: green in January, orange then red in March (red); HID yellow in February; TR-02 orange
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("CR-01,CR-01,TR-02"), QStringLiteral("HID,MOT,MOT"), QStringLiteral(",1,4"),
                                   QStringLiteral("3,,"), QStringLiteral(",2,")}));
}

// "Listagem de Óleos": every component of the models' compartments, model by model, compartment
// by compartment.
TEST_F(AnaliseDeOleo, ListagemDosOleos)
{
    TListagemDeOleos janela(nullptr);
    // One row per COMPARTMODCP entry, so TRM of CAT, which has none, does not appear. The last
    // string holds three quantities: 120,50 then 18,00 then 9,00.
    EXPECT_EQ(Impresso(janela, {QStringLiteral("DetModelo"), QStringLiteral("DetCompartimento"), QStringLiteral("DetQuantidade")}),
              (QStringList{QStringLiteral("CAT - Carregadeira,CAT - Carregadeira,TRA - Trator"),
                           QString::fromUtf8("HID - Hidráulico,MOT - Motor,MOT - Motor"), QStringLiteral("120,50,18,00,9,00")}));
    testsupport::CompararComOEsperado(Exportado(janela), QStringLiteral("fleet/os/golden/ListagemDeOleos.txt"));
}

}
