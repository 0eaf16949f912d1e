// The process windows on a real company: payables and receivables of two processes, one over two
// categories, one in a cost centre that is not registered, one without process. The rows, their
// running balance and signed values against the fixture, and the workbook read back.
#include "Sf/relatorios/Processos.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using namespace sf;

namespace processos_teste {

class ProcessosNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedor Sete'), (9, 'Cliente Nove')",
                 "insert into EVENTO (CONTAEV, DESCEVENTO) values ('101', 'Vendas'), ('201', 'Pessoal'), ('202', 'Aluguel')",
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Obra A')",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, Processo, DATAEMI, DATAVENC, VALOR, SITPGTO) values "
                 "(7001, 'Comum', 7, 'P-1', '2026-03-02 00:00:00', '2026-04-02 00:00:00', 100, 'P'), "
                 "(7002, 'Comum', 7, 'P-2', '2026-03-02 00:00:00', '2026-04-02 00:00:00', 30, 'P'), "
                 "(7003, 'Comum', 7, null, '2026-03-02 00:00:00', '2026-04-02 00:00:00', 80, 'P')",
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, Processo, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) values "
                 "(7101, 'Comum', null, 'P-1', '2026-03-05 00:00:00', '2026-03-06 00:00:00', 500, 'Q', '2026-03-06 10:00:00', 520), "
                 "(7102, 'Comum', 9, 'P-1', '2026-03-05 00:00:00', '2026-03-06 00:00:00', 70, 'P', null, null)",
                 "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (7001, '201', '01', 60), (7001, '202', '01', 40), "
                 "(7002, '201', '01', 30), (7003, '201', '01', 80)",
                 "insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (7101, '101', '01', 500), (7102, '101', '99', 70)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }

    static std::vector<std::pair<int, double>> Linhas(db::Dataset &d, const char *valor)
    {
        std::vector<std::pair<int, double>> r;
        for (d.first(); !d.eof(); d.next())
            r.push_back({d.fieldByName(QString::fromUtf8("Número interno")).asInteger(), d.fieldByName(QLatin1String(valor)).asFloat()});
        d.first();
        return r;
    }
};

// One process: a document over two categories gives two rows; the rows by date and internal
// number, the last balance all revenues less all expenses; a party missing still listed; a cost
// centre not registered left out.
TEST_F(ProcessosNoBanco, ExtratoComSaldo)
{
    if (!ModuloDados)
        return;
    TExtratoDeProcessos janela;
    try {
        janela.btnPesquisarClick();
        ADD_FAILURE() << "sem processo";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O processo deve ser informado"));
    }
    janela.edtProcesso->setText(QStringLiteral("P-1"));
    janela.btnPesquisarClick();
    EXPECT_TRUE(janela.btnExportar->isEnabled());
    const auto saldos = Linhas(janela.Movimento(), "Saldo");
    ASSERT_EQ(saldos.size(), 3u);
    EXPECT_EQ(saldos[0].first, 7001);
    EXPECT_EQ(saldos[1].first, 7001);
    EXPECT_EQ(saldos[2].first, 7101);
    EXPECT_NEAR(saldos[2].second, 520 - 100, 0.001);
    double despesas = 0;
    for (const auto &[numint, despesa] : Linhas(janela.Movimento(), "Despesa"))
        despesas += despesa;
    EXPECT_NEAR(despesas, 100, 0.001);
    janela.Movimento().last();
    EXPECT_TRUE(janela.Movimento().fieldByName(QStringLiteral("Fornecedor")).asString().isEmpty());
    EXPECT_TRUE(janela.Movimento().fieldByName(QStringLiteral("Despesa")).isNull());

    // the workbook: the grid's columns in its order, a row per line
    try {
        janela.btnExportarClick();
        ADD_FAILURE() << "sem arquivo";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("É preciso informar o arquivo a ser gerado."));
    }
    const QString arquivo = tmp.caminho(QStringLiteral("processos.xlsx"));
    janela.edtFileName->setText(arquivo);
    janela.btnExportarClick();
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown.back().message.text, QStringLiteral("Arquivo %1 gerado com sucesso.").arg(arquivo));
    const auto ler = [&](const char *parte) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, QLatin1String(parte)});
        EXPECT_TRUE(unzip.waitForFinished());
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    QStringList textos;
    const QRegularExpression t(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    for (auto m = t.globalMatch(ler("xl/sharedStrings.xml")); m.hasNext();)
        textos << m.next().captured(1);
    const QStringList grade = ColunasDaGradeDosProcessos(TTipoDeProcessos::Extrato);
    ASSERT_GE(textos.size(), grade.size());
    EXPECT_EQ(textos.mid(0, grade.size()), grade);
    const QString folha = ler("xl/worksheets/sheet1.xml");
    EXPECT_EQ(folha.count(QStringLiteral("<row ")), 4);
    // the balance (9th column, I) of the last row
    EXPECT_TRUE(folha.contains(QRegularExpression(QStringLiteral("<c r=\"I4\"[^>]*><v>420</v>")))) << folha.toStdString();
}

// By cost centre and by category: one filter is enough, none is refused; values signed; with
// "Pagamento" and only a start date the open documents drop out.
TEST_F(ProcessosNoBanco, PorCentroEPorCategoria)
{
    if (!ModuloDados)
        return;
    TProcessosPorCentroDeCusto centro;
    EXPECT_THROW(centro.btnPesquisarClick(), EErro);
    centro.edtDataFim->setDate(QDate(2026, 3, 31));
    centro.btnPesquisarClick();
    double total = 0;
    for (const auto &[numint, valor] : Linhas(centro.Movimento(), "Valor"))
        total += valor;
    EXPECT_NEAR(total, 520 - 100 - 30, 0.001);
    EXPECT_EQ(centro.Movimento().field(0).fieldName(), QStringLiteral("Centro de custo"));
    // a search refused keeps the rows shown, and their export
    const int linhas = centro.Movimento().recordCount();
    centro.edtDataFim->setDate(centro.edtDataFim->minimumDate());
    EXPECT_THROW(centro.btnPesquisarClick(), EErro);
    EXPECT_EQ(centro.Movimento().recordCount(), linhas);
    EXPECT_TRUE(centro.btnExportar->isEnabled());

    TProcessosPorCategoria categoria;
    categoria.rdbConsiderar[3]->setChecked(true);
    categoria.edtDataIni->setDate(QDate(2026, 3, 1));
    categoria.btnPesquisarClick();
    const auto pagos = Linhas(categoria.Movimento(), "Valor");
    ASSERT_EQ(pagos.size(), 1u);
    EXPECT_EQ(pagos[0], std::make_pair(7101, 520.0));
    categoria.edtContaev->setText(QStringLiteral("2%"));
    categoria.btnPesquisarClick();
    EXPECT_TRUE(categoria.Movimento().isEmpty());
    EXPECT_FALSE(categoria.btnExportar->isEnabled());

    // the category and the cost centre picked by their descriptions (listed by description), or
    // typed by their codes, each box following the other
    QStringList descricoes;
    for (int i = 0; i < categoria.cbxDescevento->count(); ++i)
        descricoes << categoria.cbxDescevento->itemText(i);
    EXPECT_EQ(descricoes, (QStringList{QString(), QStringLiteral("Aluguel"), QStringLiteral("Pessoal"), QStringLiteral("Vendas")}));
    categoria.cbxDescevento->setCurrentIndex(2);
    emit categoria.cbxDescevento->activated(2);
    EXPECT_EQ(categoria.edtContaev->text(), QStringLiteral("201"));
    categoria.edtContacc->setText(QStringLiteral("01"));
    EXPECT_EQ(categoria.cbxDesccc->currentText(), QStringLiteral("Obra A"));
    categoria.edtContacc->setText(QStringLiteral("0%"));
    EXPECT_EQ(categoria.cbxDesccc->currentText(), QString()) << "a pattern names no one cost centre";
}

} // namespace processos_teste
