// "Documentos em atraso": when a customer's overdue receivables pass the company's tolerance
// (the largest delay in the database's business days, the number of documents), and who may
// release the customer with "Autorizar", each release logged. On either engine.
#include "Sf/consultas/ConsultaClientesEmAtraso.h"

#include "Repositorio/core/ModuloDados.h"
#include "database/Procedimentos.h"
#include "Repositorio/core/Personalizacao.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"
#include "../ParametroDaEmpresa.h"

#include <QPushButton>
#include <QStyleOptionViewItem>
#include "platform/ui/DatasetGrid.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Sf/RegistroSf.h"

namespace clientesematraso_teste {

class ClientesEmAtraso : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        ASSERT_NE(ModuloDados, nullptr);
        DesligarTodasAsPersonalizacoes();
        hoje = ModuloDados->ObterDataServidor();
    }
    void TearDown() override
    {
        TConsultaClientesEmAtraso::PedirAutorizador = nullptr;
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The latest due date that is `dias` business days late today.
    QDate Atrasado(int dias) const
    {
        QDate d = hoje.addDays(-1);
        while (ContarDiasUteis(d, hoje) < dias)
            d = d.addDays(-1);
        return d;
    }
    void Documento(int cliente, const QDate &vencimento, const char *tipo = "Comum")
    {
        Sql(QString::fromUtf8("insert into DOCREC (Tipo, CLIENTE, DATAEMI, DATAVENC, VALORLCTO, VALOR, SITPGTO) values ('%1', %2, '%3', '%3', 10, 10, 'P')")
                .arg(QString::fromUtf8(tipo))
                .arg(cliente)
                .arg(vencimento.toString(Qt::ISODate)));
    }
    QDate hoje;
};

TEST_F(ClientesEmAtraso, ToleranciaEmDiasUteisEDocumentos)
{
    struct Caso {
        const char *nome;
        const char *dias, *documentos;
        std::vector<int> atrasos;
        bool mostra;
    } casos[] = {
        {"no overdue rows", "5", "3", {}, false},
        {"three at five days", "5", "3", {5, 5, 5}, false},
        {"a fourth", "5", "3", {5, 5, 5, 5}, true},
        {"six days", "5", "3", {6}, true},
        // the largest delay is the earliest row's, whatever rows come after it
        {"earliest of several", "5", "3", {2, 6, 1}, true},
        {"no tolerance, any row", "0", "1", {1}, true},
        {"no tolerance, none set", nullptr, nullptr, {1}, true},
    };
    int cliente = 100;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DiasMaiorAtraso", c.dias));
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("NumeroDocsAtraso", c.documentos));
        ++cliente;
        for (int a : c.atrasos)
            Documento(cliente, Atrasado(a));
        // neither a forecast nor a row due today counts
        Documento(cliente, Atrasado(30), "Previsão");
        Documento(cliente, hoje);
        // the editors' check, without a window, answers as the window does
        EXPECT_EQ(TConsultaClientesEmAtraso::Verificar(cliente), c.mostra);
        TConsultaClientesEmAtraso janela;
        EXPECT_EQ(janela.Executar(cliente, false), c.mostra);
        EXPECT_EQ(janela.qryAtrasos.recordCount(), int(c.atrasos.size()));
    }
}

// What the grid lists: documents and instalments in due order with the seven columns, a document
// without a fatura whose retentions made its value differ never (nor through its instalments),
// an instalment with a blank situation as open; the footer sums the values to the cent, and
// customisation 16 paints every cell.
TEST_F(ClientesEmAtraso, GradeComRetencoesRodapeECores)
{
    const QDate vencido = Atrasado(2), antes = Atrasado(4);
    Sql(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, CLIENTE, CODDOC, NUMDOC, SERDOC, DATAEMI, DATAVENC, VALORLCTO, VALOR, SITPGTO, HISTORICO) values "
                          "(801, 'Comum', 40, 'DUP', 55, '1', '%1', '%1', 10.10, 10.10, 'P', 'Venda balcão'), "
                          "(802, 'Comum', 40, 'NF', 56, '2', '%2', '%2', 0, 0, 'P', 'Parcelado  ')").arg(vencido.toString(Qt::ISODate), antes.toString(Qt::ISODate)));
    Sql(QString::fromUtf8("insert into DOCRECVC (NUMINT, CODDOC, NUMDOC, SERDOC, DATAVENC, VALOR, SITPGTO, HISTORICO) values "
                          "(802, 'NF', 56, '2', '%1', 5.005, ' ', '1/2')").arg(antes.toString(Qt::ISODate)));
    // retained PIS, CSLL and COFINS with the value changed, no fatura: left out, with its instalment
    Sql(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALORLCTO, VALOR, SITPGTO, PISRetido) values "
                          "(803, 'Comum', 40, '%1', '%1', 100, 99.35, 'P', 0.65)").arg(vencido.toString(Qt::ISODate)));
    Sql(QString::fromUtf8("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (803, '%1', 99.35, 'P')").arg(vencido.toString(Qt::ISODate)));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DiasMaiorAtraso", "0"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("NumeroDocsAtraso", "0"));
    TConsultaClientesEmAtraso janela;
    ASSERT_TRUE(janela.Executar(40, false));
    std::vector<std::pair<int, QString>> linhas;
    for (janela.qryAtrasos.first(); !janela.qryAtrasos.eof(); janela.qryAtrasos.next())
        linhas.emplace_back(janela.qryAtrasos.fieldByName(QStringLiteral("numint")).asInteger(),
                            janela.qryAtrasos.fieldByName(QStringLiteral("historico")).asString());
    EXPECT_EQ(linhas, (std::vector<std::pair<int, QString>>{{802, QStringLiteral("Parcelado 1/2")}, {801, QString::fromUtf8("Venda balcão")}}));
    QStringList titulos;
    for (int c = 0; c < janela.grdAtrasos->model()->columnCount(); ++c)
        titulos << janela.grdAtrasos->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Vencimento"), QStringLiteral("Intermo"), QStringLiteral("Documento"), QString::fromUtf8("Número"),
                                    QString::fromUtf8("Série"), QStringLiteral("Valor"), QString::fromUtf8("Histórico")}));
    EXPECT_EQ(janela.grdAtrasos->footerText(5), QStringLiteral("15,11"));

    const auto cor = [&](bool ligada) {
        DefinirPersonalizacaoCliente(16, ligada);
        QStyleOptionViewItem opcao;
        janela.grdAtrasos->applyCellColours(&opcao, janela.grdAtrasos->model()->index(0, 0));
        return std::pair{opcao.font.bold(), opcao.backgroundBrush.color() == QColor(Qt::red)};
    };
    EXPECT_EQ(cor(true), (std::pair{true, true}));
    EXPECT_EQ(cor(false), (std::pair{false, false}));

    // by name, as user programs open it: the customer, and "S" for the warning alone
    RegistrarSf();
    for (const auto &[parametros, apenasOK] : {std::pair{QVariantList{40}, false}, std::pair{QVariantList{40, QStringLiteral("S")}, true}}) {
        std::unique_ptr<QWidget> porNome(CriarFormPorNome(QStringLiteral("ConsultaClientesEmAtraso"), nullptr, parametros, int(parametros.size())));
        auto *consulta = qobject_cast<TConsultaClientesEmAtraso *>(porNome.get());
        ASSERT_NE(consulta, nullptr);
        EXPECT_EQ(consulta->ApenasOK, apenasOK);
        EXPECT_EQ(consulta->qryAtrasos.recordCount(), 2);
        // the requester holds the customer and the mode for the window's user programs
        ASSERT_TRUE(consulta->Solicitante);
        EXPECT_EQ(consulta->Solicitante->QuantidadeDeParametros, 2);
        EXPECT_EQ(consulta->Solicitante->Parametros[0].toInt(), 40);
        EXPECT_EQ(consulta->Solicitante->Parametros[1].toString(), apenasOK ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_FALSE(consulta->isVisible());
    }
}

// An operator holding the right goes on at once; another is asked for an authoriser, who must
// hold it; a cancel leaves the window open. Each release and refusal is logged with the customer.
TEST_F(ClientesEmAtraso, LiberacaoPorAutorizador)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DiasMaiorAtraso", "0"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("NumeroDocsAtraso", "0"));
    Documento(7, Atrasado(3));
    const QString operador = ModuloDados->ObterNomeOperador();
    ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into OPERADOR (Numero, NOME, ClienteEmAtrasoLiberado) values (9001, 'gerente', 'S'), (9002, 'caixa', 'N')"));
    const auto registros = [](const char *autorizado) {
        return Valor(QStringLiteral("select count(*) from RegAutorizacao where Direito = 'ClienteEmAtrasoLiberado' and Motivo = 'Cliente 7'"
                                    " and Autorizado = '%1'")
                         .arg(QLatin1String(autorizado)))
            .toInt();
    };

    // the connected operator with the right
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update OPERADOR set ClienteEmAtrasoLiberado = 'S' where NOME = '%1'").arg(operador));
    {
        TConsultaClientesEmAtraso janela;
        ASSERT_TRUE(janela.Executar(7, false));
        EXPECT_EQ(janela.btnOK->text(), QStringLiteral("Autorizar"));
        janela.btnOK->click();
        EXPECT_EQ(janela.result(), int(QDialog::Accepted));
        ASSERT_TRUE(janela.Liberacao.has_value());
        EXPECT_EQ(janela.Liberacao->Autorizador, operador);
        EXPECT_FALSE(janela.Liberacao->Aviso);
        // the release waits for the document's save
        EXPECT_EQ(registros("S"), 0);
    }

    // without it: the prompt, whose authoriser is read as it logs in
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update OPERADOR set ClienteEmAtrasoLiberado = 'N' where NOME = '%1'").arg(operador));
    QString quem;
    int pedidos = 0;
    TConsultaClientesEmAtraso::PedirAutorizador = [](QWidget *) { return std::make_unique<TPedeAutorizador>(); };
    ui::ScopedModalRunner runner([&](QWidget *w) {
        auto *prompt = qobject_cast<TPedeAutorizador *>(w);
        if (!prompt)
            return int(ui::ModalResult::Cancel);
        ++pedidos;
        if (quem.isEmpty())
            return int(ui::ModalResult::Cancel);
        prompt->qryOperador.setConnection(&ModuloDados->EmpresaAdm);
        prompt->qryOperador.setSql(QStringLiteral("select * from OPERADOR where NOME = '%1'").arg(quem));
        prompt->qryOperador.open();
        return int(ui::ModalResult::Ok);
    });
    struct Caso {
        const char *autorizador;
        bool liberado;
        const char *mensagem;
    } casos[] = {
        {"", false, nullptr},
        {"caixa", false, "Operador não tem permissão para liberar clientes com débitos em atraso"},
        {"gerente", true, nullptr},
    };
    int liberados = 0, recusados = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.autorizador);
        quem = QString::fromLatin1(c.autorizador);
        const int mostrados = int(presenter.texts().size());
        TConsultaClientesEmAtraso janela;
        ASSERT_TRUE(janela.Executar(7, false));
        janela.setResult(0);
        const int antes = pedidos;
        janela.btnOK->click();
        EXPECT_EQ(pedidos, antes + 1);
        EXPECT_EQ(janela.result() == int(QDialog::Accepted), c.liberado);
        const QStringList novos = presenter.texts().mid(mostrados);
        EXPECT_EQ(novos.join(u'\n').contains(QString::fromUtf8(c.mensagem ? c.mensagem : "permissão")), c.mensagem != nullptr)
            << novos.join(u'\n').toStdString();
        EXPECT_EQ(janela.Liberacao.has_value(), c.liberado);
        if (janela.Liberacao)
            EXPECT_EQ(janela.Liberacao->Autorizador, QStringLiteral("gerente"));
        // a refusal is logged at once, a release by the save
        recusados += c.mensagem ? 1 : 0;
        EXPECT_EQ(registros("S"), liberados);
        EXPECT_EQ(registros("N"), recusados);
        if (!c.liberado)
            continue;
        // inside the save's transaction: a rollback takes the row with it
        TLiberacaoPendente pendente;
        pendente.Guardar(janela.Liberacao);
        const auto liberacoes = [] {
            return Valor(QStringLiteral("select count(*) from RegAutorizacao where Autorizado = 'S' and Motivo = 'Cliente 7, DOCREC 55'")).toInt();
        };
        ModuloDados->Empresa.beginTransaction();
        pendente.Registrar(ModuloDados->Empresa, 7, QStringLiteral("DOCREC"), 55);
        ModuloDados->Empresa.rollback();
        EXPECT_EQ(liberacoes(), 0);
        // a document saved with another customer logs nothing of it
        ModuloDados->Empresa.beginTransaction();
        pendente.Registrar(ModuloDados->Empresa, 8, QStringLiteral("DOCREC"), 55);
        pendente.Registrar(ModuloDados->Empresa, 7, QStringLiteral("DOCREC"), 55);
        ModuloDados->Empresa.commit();
        EXPECT_EQ(liberacoes(), 1);
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RegAutorizacao where Direito = 'ClienteEmAtrasoLiberado' and Autorizador = 'gerente'"
                                   " and Operador = '%1' and Autorizado = 'S'")
                        .arg(operador))
                  .toInt(),
              1);

    // warning only: a single "OK", which asks no one; the operator going on is the release
    TConsultaClientesEmAtraso aviso;
    ASSERT_TRUE(aviso.Executar(7, true));
    EXPECT_TRUE(aviso.btnCancelar->isHidden());
    EXPECT_EQ(aviso.btnOK->text(), QStringLiteral("OK"));
    const int antes = pedidos;
    aviso.btnOK->click();
    EXPECT_EQ(pedidos, antes);
    ASSERT_TRUE(aviso.Liberacao.has_value());
    EXPECT_TRUE(aviso.Liberacao->Aviso);
    EXPECT_EQ(TLiberacaoPendente::Motivo(*aviso.Liberacao, QStringLiteral("PEDVENDA"), 3), QStringLiteral("Cliente 7 avisado, PEDVENDA 3"));
    // inside the tolerance there is nothing to release
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("NumeroDocsAtraso", "5"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DiasMaiorAtraso", "30"));
    TConsultaClientesEmAtraso dentro;
    EXPECT_FALSE(dentro.Executar(7, true));
    EXPECT_FALSE(dentro.Liberacao.has_value());
}

// The business days of a span, read at once, are those ProximoDiaUtil steps on day by day: past
// weekends, a holiday of one year only and one fixed in every year.
TEST_F(ClientesEmAtraso, DiasUteisDoPeriodoComoOProximoDiaUtil)
{
    ModuloDados->Geral.execute(QString::fromUtf8("insert into FERIADOS (DATA, DESCRICAO, Fixo) values ('2026-06-04', 'Corpus Christi', 'N'), "
                                                 "('2000-12-25', 'Natal', 'S'), ('2025-11-20', 'Consciência Negra', 'N')"));
    for (const auto &[inicio, fim] : {std::pair{QDate(2026, 5, 25), QDate(2026, 6, 15)}, std::pair{QDate(2025, 11, 10), QDate(2026, 1, 5)},
                                      std::pair{QDate(2026, 6, 6), QDate(2026, 6, 7)}}) {
        SCOPED_TRACE(inicio.toString(Qt::ISODate).toStdString());
        std::vector<QDate> passo;
        for (QDate d = ModuloDados->ObterProximoDiaUtil(inicio); d.isValid() && d <= fim; d = ModuloDados->ObterProximoDiaUtil(d.addDays(1)))
            passo.push_back(d);
        EXPECT_EQ(database::DiasUteisDoPeriodo(*ModuloDados->ProximoDiaUtil.connection(), inicio, fim), passo);
    }
    const std::vector<QDate> junho = database::DiasUteisDoPeriodo(*ModuloDados->ProximoDiaUtil.connection(), QDate(2026, 6, 1), QDate(2026, 6, 7));
    EXPECT_EQ(junho, (std::vector<QDate>{QDate(2026, 6, 1), QDate(2026, 6, 2), QDate(2026, 6, 3), QDate(2026, 6, 5)}));
}

} // namespace clientesematraso_teste
