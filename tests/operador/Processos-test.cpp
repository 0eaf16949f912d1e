// "Relatório" > "Processos": in "Extrato de processos" the operator types the process, searches,
// reads its documents with the running balance in the grid and writes them to the workbook he
// names; a search without the process is refused with its message. In "Processos por centro de
// custo" and "Processos por categoria" one filter is enough (none is refused), the cost centre is
// picked by its description, the date tested is the one he ticks, and the workbook holds the
// grid's rows.
#include "operador/Operador.h"
#include "platform/report/outputs/ZipReader.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace operador;

namespace {

class ProcessosPeloMenu : public SuiteConectada {
protected:
    // Two cost centres, two categories; P-1's payable split over both cost centres, a receivable
    // of P-1 settled with more than it was issued for, P-2 in March and P-3 issued in April.
    void Documentos()
    {
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedor Sete')",
                 "insert into EVENTO (CONTAEV, DESCEVENTO) values ('101', 'Vendas'), ('201', 'Pessoal')",
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Obra A'), ('02', 'Loja')",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, Processo, DATAEMI, DATAVENC, VALOR, SITPGTO) values "
                 "(7001, 'Comum', 7, 'P-1', '2026-03-02 00:00:00', '2026-04-02 00:00:00', 100, 'P'), "
                 "(7002, 'Comum', 7, 'P-2', '2026-03-02 00:00:00', '2026-04-02 00:00:00', 30, 'P'), "
                 "(7003, 'Comum', 7, 'P-3', '2026-04-10 00:00:00', '2026-05-10 00:00:00', 70, 'P')",
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, Processo, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) values "
                 "(7101, 'Comum', null, 'P-1', '2026-03-05 00:00:00', '2026-03-06 00:00:00', 500, 'Q', '2026-03-06 10:00:00', 520)",
                 "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (7001, '201', '01', 60), (7001, '201', '02', 40), "
                 "(7002, '201', '01', 30), (7003, '201', '01', 70)",
                 "insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (7101, '101', '01', 500)",
             })
            Executar(QString::fromUtf8(sql));
    }

    // The grid's rows under the columns named, "|" between the cells.
    static QStringList Linhas(QAbstractItemView *grade, const QStringList &colunas)
    {
        QStringList r;
        for (int i = 0; grade && i < grade->model()->rowCount(); ++i) {
            QStringList celulas;
            for (const QString &c : colunas)
                celulas << TextoDaCelula(grade, i, c).trimmed();
            r << celulas.join(u'|');
        }
        return r;
    }

    // The workbook written, typed into "Arquivo a gerar" and exported: its sheet and its strings.
    QString Exportar(QWidget *janela, const QString &arquivo)
    {
        Preencher(janela, QStringLiteral("Arquivo a gerar"), arquivo);
        respostas.Mensagem(QStringLiteral("gerado com sucesso"));
        Clicar(janela, QStringLiteral("Exportar"));
        respostas.Concluir(300);
        EXPECT_TRUE(respostas.TextosMostrados().join(u'\n').contains(QStringLiteral("Arquivo %1 gerado com sucesso.").arg(arquivo)))
            << respostas.TextosMostrados().join(u'\n').toStdString();
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QMap<QString, QByteArray> zip = readZip(f.readAll());
        QString texto = QString::fromUtf8(zip.value(QStringLiteral("xl/sharedStrings.xml")));
        for (auto i = zip.begin(); i != zip.end(); ++i)
            if (i.key().startsWith(QStringLiteral("xl/worksheets/")))
                texto += QString::fromUtf8(i.value());
        return texto;
    }

    static QRadioButton *Opcao(QWidget *janela, const QString &texto)
    {
        for (QRadioButton *r : janela->findChildren<QRadioButton *>())
            if (r->isVisible() && SemAtalho(r->text()) == texto)
                return r;
        return nullptr;
    }
};

TEST_F(ProcessosPeloMenu, ExtratoDoProcessoNaPlanilha)
{
    for (const char *sql : {
             "insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedor Sete')",
             "insert into EVENTO (CONTAEV, DESCEVENTO) values ('101', 'Vendas'), ('201', 'Pessoal')",
             "insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Obra A')",
             "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, Processo, DATAEMI, DATAVENC, VALOR, SITPGTO) values "
             "(7001, 'Comum', 7, 'P-1', '2026-03-02 00:00:00', '2026-04-02 00:00:00', 100, 'P'), "
             "(7002, 'Comum', 7, 'P-2', '2026-03-02 00:00:00', '2026-04-02 00:00:00', 30, 'P')",
             "insert into DOCREC (NUMINT, Tipo, CLIENTE, Processo, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) values "
             "(7101, 'Comum', null, 'P-1', '2026-03-05 00:00:00', '2026-03-06 00:00:00', 500, 'Q', '2026-03-06 10:00:00', 520)",
             "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (7001, '201', '01', 100), (7002, '201', '01', 30)",
             "insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (7101, '101', '01', 500)",
         })
        Executar(QString::fromUtf8(sql));
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Processos"), QStringLiteral("Extrato de processos")},
                                  QStringLiteral("Extrato de processos"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    respostas.Mensagem(QStringLiteral("O processo deve ser informado"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    Preencher(janela, QStringLiteral("Processo"), QStringLiteral("P-1"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    QTemporaryDir saida;
    const QString arquivo = saida.filePath(QStringLiteral("processos.xlsx"));
    Preencher(janela, QStringLiteral("Arquivo a gerar"), arquivo);
    respostas.Mensagem(QStringLiteral("gerado com sucesso"));
    Clicar(janela, QStringLiteral("Exportar"));
    respostas.Concluir(300);
    EXPECT_TRUE(respostas.TextosMostrados().join(u'\n').contains(QStringLiteral("Arquivo %1 gerado com sucesso.").arg(arquivo)))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_GT(QFileInfo(arquivo).size(), 0);
}

// By cost centre: a search without any filter is refused; the end date alone is enough, the rows
// by cost centre, process and date, a payable over two cost centres once under each with its
// share, April's left out. Then the cost centre picked by its description, and its rows to the
// workbook.
TEST_F(ProcessosPeloMenu, PorCentroDeCustoEscolhidoPelaDescricao)
{
    Documentos();
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Processos"), QStringLiteral("Processos por centro de custo")},
                                  QStringLiteral("Processos por centro de custo"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    respostas.Mensagem(QString::fromUtf8("É preciso informar um dos filtros"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    EXPECT_TRUE(respostas.TextosMostrados().join(u'\n').contains(QString::fromUtf8("É preciso informar um dos filtros")))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    DigitarData(janela, QStringLiteral("edtDataFim"), QStringLiteral("31032026"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    const QStringList colunas{QStringLiteral("Centro de custo"), QString::fromUtf8("Número do processo"), QString::fromUtf8("Número interno"),
                              QStringLiteral("Valor")};
    EXPECT_EQ(Linhas(Grade(janela), colunas),
              (QStringList{QStringLiteral("01 - Obra A|P-1|7001|-60,00"), QStringLiteral("01 - Obra A|P-1|7101|520,00"),
                           QStringLiteral("01 - Obra A|P-2|7002|-30,00"), QStringLiteral("02 - Loja|P-1|7001|-40,00")}))
        << respostas.TextosMostrados().join(u'\n').toStdString();

    // the code box, then the list beside it: the description typed picks the cost centre
    auto *codigo = janela->findChild<QLineEdit *>(QStringLiteral("edtContacc"));
    auto *lista = janela->findChild<QComboBox *>(QStringLiteral("cbxDesccc"));
    ASSERT_TRUE(codigo && lista);
    ClicarEm(codigo);
    Tecla(Qt::Key_Tab);
    ASSERT_EQ(Foco(), lista);
    Digitar(QStringLiteral("Loja"));
    EXPECT_EQ(codigo->text(), QStringLiteral("02"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    EXPECT_EQ(Linhas(Grade(janela), colunas), QStringList{QStringLiteral("02 - Loja|P-1|7001|-40,00")});

    QTemporaryDir saida;
    const QString planilha = Exportar(janela, saida.filePath(QStringLiteral("centros.xlsx")));
    EXPECT_TRUE(planilha.contains(QStringLiteral("02 - Loja"))) << planilha.toStdString();
    EXPECT_TRUE(planilha.contains(QStringLiteral("<v>-40</v>"))) << planilha.toStdString();
    EXPECT_FALSE(planilha.contains(QStringLiteral("Obra A"))) << "another cost centre's rows";
}

// By category, a pattern typed and the payment date ticked with only a start date: the open
// payables drop out (nothing to export); with the due date their rows come back, April's too,
// the split payable once per cost centre.
TEST_F(ProcessosPeloMenu, PorCategoriaNaDataEscolhida)
{
    Documentos();
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Processos"), QStringLiteral("Processos por categoria...")},
                                  QStringLiteral("Processos por categoria"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Categoria"), QStringLiteral("2%"));
    QRadioButton *pagamento = Opcao(janela, QStringLiteral("Pagamento"));
    ASSERT_NE(pagamento, nullptr);
    ClicarEm(pagamento);
    EXPECT_TRUE(pagamento->isChecked());
    DigitarData(janela, QStringLiteral("edtDataIni"), QStringLiteral("01032026"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    ASSERT_NE(Grade(janela), nullptr);
    EXPECT_EQ(Grade(janela)->model()->rowCount(), 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Botao(janela, QStringLiteral("Exportar")), nullptr) << "nothing to export";

    ClicarEm(Opcao(janela, QStringLiteral("Vencimento")));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    const QStringList colunas{QStringLiteral("Categoria"), QString::fromUtf8("Número do processo"), QString::fromUtf8("Número interno"),
                              QStringLiteral("Centro de custo"), QStringLiteral("Valor")};
    QStringList linhas = Linhas(Grade(janela), colunas);
    // the split payable's two rows share process and date: either comes first
    if (linhas.size() > 1 && linhas[1].contains(QStringLiteral("01 - Obra A")))
        linhas.swapItemsAt(0, 1);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("201 - Pessoal|P-1|7001|01 - Obra A|-60,00"), QStringLiteral("201 - Pessoal|P-1|7001|02 - Loja|-40,00"),
                                   QStringLiteral("201 - Pessoal|P-2|7002|01 - Obra A|-30,00"),
                                   QStringLiteral("201 - Pessoal|P-3|7003|01 - Obra A|-70,00")}))
        << respostas.TextosMostrados().join(u'\n').toStdString();

    QTemporaryDir saida;
    const QString planilha = Exportar(janela, saida.filePath(QStringLiteral("categorias.xlsx")));
    for (const char *valor : {"<v>-40</v>", "<v>-60</v>", "<v>-30</v>", "<v>-70</v>"})
        EXPECT_TRUE(planilha.contains(QLatin1String(valor))) << valor << planilha.toStdString();
    EXPECT_FALSE(planilha.contains(QStringLiteral("Vendas"))) << "another category's rows";
}

} // namespace
