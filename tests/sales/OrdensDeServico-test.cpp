// Service orders on a real company database: the editor's hours and running total, the window
// of open orders a service document bills them from, and the document's save that refuses an
// order another document already bills.
#include "sales/EdicaoOrdemServico.h"
#include "sales/EmissaoOrdemServico.h"
#include "platform/report/Objects.h"
#include "sales/OrdensDeServicoAbertas.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "database/procedures/ConsultasExternas.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/itens/OrdensDeServicoDoDocumento.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace ordens_de_servico_teste {

// The checks before a document's save have tests of their own; what is tested here is the save
// of its service-order links.
class DocumentoDeServico : public TEdicaoDocFinanceiro {
public:
    DocumentoDeServico() : TEdicaoDocFinanceiro(nullptr, 1, 1, QStringLiteral("DOCREC")) {}
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

class OrdemServicoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        ASSERT_TRUE(ModuloDados->ExecutarSQL(
            QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Cliente Sete'), (8, 'Cliente Oito'), (20, 'Técnico')"), false,
            &ModuloDados->Geral));
        ASSERT_TRUE(ModuloDados->ExecutarSQL(
            QString::fromUtf8("insert into CLASSCAD (NUMCAD, Classe) values (7, 'Cliente'), (8, 'Cliente'), (20, 'Funcionário')"), false,
            &ModuloDados->Geral));
        Executar(QStringLiteral("insert into REF (NUMREF, Ident, Codref, Tipo) values (30, 'Instalação', 'S30', 'S'), (31, 'Visita', 'S31', 'S')"));
        // 900 and 901 of customer 7, executed; 902 of customer 8, executed; 903 of 7 not executed;
        // 904 cancelled; 905 of 7 executed with an empty state
        Executar(QString::fromUtf8("insert into OrdemServico (NumOS, Cliente, Responsavel, Data, DataHoraInicial, \"Situação\") values "
                                   "(900, 7, 20, '2026-05-02', '2026-05-02 08:00:00', 'Ativa'), "
                                   "(901, 7, 20, '2026-05-01', '2026-05-01 09:00:00', 'Ativa'), "
                                   "(902, 8, 20, '2026-05-03', '2026-05-03 09:00:00', 'Ativa'), "
                                   "(903, 7, 20, '2026-05-04', null, 'Ativa'), "
                                   "(904, 7, 20, '2026-05-05', '2026-05-05 09:00:00', 'Cancelada'), "
                                   "(905, 7, 20, '2026-05-06', '2026-05-06 09:00:00', '')"));
        Executar(QStringLiteral("insert into OrdemServicoit (NumOS, NUMREF, Quantidade, Valor) values "
                                "(900, 30, 2, 10.555), (900, 31, 1, 40), (901, 31, 3, 25), (902, 30, 0, 5), (905, 30, 1, 1)"));
        Executar(QStringLiteral("insert into DISPAGE (INICIAL) values ('2026-05-10 08:00:00'), ('2026-05-08 08:00:00')"));
        Executar(QStringLiteral("insert into Agenda (idOS, idDispage) select 900, idDispage from DISPAGE"));
    }
    void TearDown() override
    {
        database::DefinirFonteDeCEP({});
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Executar(const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Empresa)) << sql.toStdString(); }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    static db::Dataset &Ligacoes(TEdicaoDocFinanceiro &e) { return *e.Conjunto(QStringLiteral("qryDocrecos")); }
    static db::Dataset &Itens(TEdicaoDocFinanceiro &e) { return *e.ItensDoDocumento(); }
    static QList<int> Listadas(const TEdicaoDocFinanceirosOSs &janela)
    {
        QList<int> r;
        for (const auto &o : janela.Ordens)
            r << o.NUMOS;
        return r;
    }
    static void Marcar(TEdicaoDocFinanceirosOSs &janela, int numos, bool marcada)
    {
        for (int i = 0; i < int(janela.Ordens.size()); ++i)
            if (janela.Ordens[size_t(i)].NUMOS == numos)
                janela.grdOSs->item(i, 0)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
    }
    // A new service document for `cliente` (none when 0), ready to link orders.
    static std::unique_ptr<DocumentoDeServico> NovoDocumento(int cliente)
    {
        auto e = std::make_unique<DocumentoDeServico>();
        if (e->NaoInicializado())
            return nullptr;
        Por(e->TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
        Por(e->TabelaEdicao, "HISTORICO", QStringLiteral("Serviços"));
        if (cliente > 0)
            Por(e->TabelaEdicao, "CLIENTE", cliente);
        return e;
    }
    static QString Gravar(TEdicaoDocFinanceiro &e, int *numero = nullptr)
    {
        QString mensagem;
        e.GravarRegistro(false, mensagem, numero, true);
        return mensagem;
    }
};

TEST_F(OrdemServicoNoBanco, AsHorasDaExecucaoEOTotalDosItens)
{
    EXPECT_DOUBLE_EQ(sales::HorasDaExecucao(QDateTime(QDate(2026, 5, 2), QTime(8, 0)), QDateTime(QDate(2026, 5, 2), QTime(10, 30))), 2.5);
    // whole minutes only
    EXPECT_DOUBLE_EQ(sales::HorasDaExecucao(QDateTime(QDate(2026, 5, 2), QTime(8, 0)), QDateTime(QDate(2026, 5, 2), QTime(8, 45, 59))), 0.75);

    TEdicaoOrdemServico e(nullptr, 1);
    ASSERT_FALSE(e.NaoInicializado()) << presenter.texts().join(u'\n').toStdString();
    // mode 1: no delete and no maintenance page
    EXPECT_TRUE(e.btnExcluir->isHidden());
    EXPECT_EQ(e.pgcOrdem->indexOf(e.tbsManutencao), -1);
    e.btnIncluirClick();
    ASSERT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert);
    Por(e.TabelaEdicao, "Cliente", 7);
    db::Dataset &itens = e.qryItens;
    itens.append();
    Por(itens, "Numref", 30);
    Por(itens, "Quantidade", 2.0);
    Por(itens, "Valor", 10.0);
    itens.post();
    EXPECT_DOUBLE_EQ(e.TotalDosItens, 20.0);
    // 2 to 3 at 10 adds 10; the same values again change nothing
    Por(itens, "Quantidade", 3.0);
    itens.post();
    EXPECT_DOUBLE_EQ(e.TotalDosItens, 30.0);
    Por(itens, "Quantidade", 3.0);
    Por(itens, "Valor", 10.0);
    itens.post();
    EXPECT_DOUBLE_EQ(e.TotalDosItens, 30.0);
    // under "Valor total"
    EXPECT_EQ(e.grdItens->footerText(7), QStringLiteral("30,00"));
    itens.append();
    Por(itens, "Numref", 31);
    Por(itens, "Quantidade", 1.0);
    Por(itens, "Valor", 4.0);
    itens.post();
    EXPECT_DOUBLE_EQ(e.TotalDosItens, 34.0);

    // "Encerrada em" from 08:00 to 10:30 makes every item 2.5 hours
    Por(e.TabelaEdicao, "DataHoraInicial", QDateTime(QDate(2026, 5, 2), QTime(8, 0)));
    Por(e.TabelaEdicao, "DataHoraFinal", QDateTime(QDate(2026, 5, 2), QTime(10, 30)));
    e.lblEncerradaEmClick();
    for (itens.first(); !itens.eof(); itens.next())
        EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("Quantidade")).asFloat(), 2.5);
    EXPECT_DOUBLE_EQ(e.TotalDosItens, 35.0);

    // the item deleted leaves the total
    itens.last();
    itens.remove();
    EXPECT_DOUBLE_EQ(e.TotalDosItens, 25.0);

    int numero = 0;
    QString mensagem;
    e.GravarRegistro(false, mensagem, &numero, true);
    ASSERT_EQ(mensagem, QString()) << presenter.texts().join(u'\n').toStdString();
    ASSERT_GT(numero, 0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(Quantidade * Valor) from OrdemServicoit where NumOS = %1").arg(numero)).toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(e.TotalDosItens, 25.0);
}

TEST_F(OrdemServicoNoBanco, OOrcamentoDeOrigemTrazSeusItens)
{
    Executar(QString::fromUtf8("insert into \"Orçamento\" (NUMORC, CLIENTE, DATAEMI) values (50, 7, '2026-05-01'), (51, 8, '2026-05-01')"));
    Executar(QString::fromUtf8("insert into \"Orçamentoit\" (NUMORC, NUMREF, QTDE) values (50, 30, 1), (50, 31, 2), (51, 30, 1)"));
    TEdicaoOrdemServico e(nullptr, 2);
    ASSERT_FALSE(e.NaoInicializado());
    EXPECT_FALSE(e.btnExcluir->isHidden());
    e.btnIncluirClick();
    // no customer yet
    e.edtOrcamentoOrigem->setText(QStringLiteral("50"));
    e.edtOrcamentoOrigemExit();
    EXPECT_EQ(presenter.texts().value(presenter.texts().size() - 1), QString::fromUtf8("Não foi informado cliente."));
    EXPECT_EQ(e.edtOrcamentoOrigem->text(), QString());
    Por(e.TabelaEdicao, "Cliente", 7);
    // another customer's quote is refused and the old number comes back
    e.edtOrcamentoOrigem->setText(QStringLiteral("51"));
    e.edtOrcamentoOrigemExit();
    EXPECT_EQ(presenter.texts().constLast(), QString::fromUtf8("O Orçamento 51 não pertence ao cliente 7."));
    e.edtOrcamentoOrigemEnter();
    e.edtOrcamentoOrigem->setText(QStringLiteral("50"));
    e.edtOrcamentoOrigemExit();
    EXPECT_EQ(e.qryItens.recordCount(), 2);
    // the same number again asks nothing
    const size_t caixas = presenter.shown.size();
    e.edtOrcamentoOrigemEnter();
    e.edtOrcamentoOrigemExit();
    EXPECT_EQ(presenter.shown.size(), caixas);
    EXPECT_EQ(e.qryItens.recordCount(), 2);
    // changing the customer of an order with quote items, answered No, keeps both
    presenter.answers << ui::ModalResult::No;
    Por(e.TabelaEdicao, "Cliente", 8);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("Cliente")).asInteger(), 7);
    EXPECT_EQ(e.qryItens.recordCount(), 2);
}

// The item's service by number, code or name with its own value, the quote item it follows,
// the truncated total; the header's lookups and the server's date.
TEST_F(OrdemServicoNoBanco, OsServicosDosItensEAsConsultas)
{
    Executar(QStringLiteral("update REF set Valorserv = 12.5 where NUMREF = 31"));
    Executar(QStringLiteral("insert into REF (NUMREF, Ident, Codref, Tipo, Inativo) values (32, 'Antigo', 'S32', 'S', 'S'), "
                            "(33, 'Parafuso', 'P33', 'G', 'N')"));
    Executar(QString::fromUtf8("insert into \"Orçamento\" (NUMORC, CLIENTE, DATAEMI) values (60, 7, '2026-05-01')"));
    Executar(QString::fromUtf8("insert into \"Orçamentoit\" (NUMORC, NUMREF, QTDE, Item) values (60, 33, 1, 2), (60, 30, 1, 0)"));
    const QList<int> itensDoOrcamento{Valor(QString::fromUtf8("select Id_item from \"Orçamentoit\" where Item = 2")).toInt(),
                                      Valor(QString::fromUtf8("select Id_item from \"Orçamentoit\" where Item = 0")).toInt()};
    TEdicaoOrdemServico e(nullptr, 1);
    ASSERT_FALSE(e.NaoInicializado()) << presenter.texts().join(u'\n').toStdString();
    // customers and staff by their roles
    EXPECT_TRUE(e.qryClientes.locate(QStringLiteral("NUMCAD"), 7));
    EXPECT_FALSE(e.qryClientes.locate(QStringLiteral("NUMCAD"), 20));
    EXPECT_TRUE(e.qryResponsaveis.locate(QStringLiteral("NUMCAD"), 20));
    EXPECT_EQ(e.cbxCliente->count(), 2);
    e.btnIncluirClick();
    e.edtDataEnter();
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("Data")).asDateTime().date(), ModuloDados->ObterDataServidor());
    Por(e.TabelaEdicao, "Cliente", 7);
    Por(e.TabelaEdicao, "Responsavel", 20);
    db::Dataset &itens = e.qryItens;
    // a service of another kind or an inactive one is refused
    struct Recusa {
        int numero;
    };
    for (const Recusa r : {Recusa{32}, Recusa{33}, Recusa{99}}) {
        itens.append();
        EXPECT_THROW(Por(itens, "Numref", r.numero), std::exception) << r.numero;
        itens.cancel();
    }
    // a service with a value of its own brings it; its code and name follow the number
    itens.append();
    Por(itens, "Numref", 31);
    Por(itens, "Quantidade", 2.0);
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("Valor")).asFloat(), 12.5);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("Codref")).asString(), QStringLiteral("S31"));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("Ident")).asString(), QStringLiteral("Visita"));
    itens.post();
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("ValorTotal")).asFloat(), 25.0);
    // the item of a quote shows its number and product; a value is truncated to the cent
    struct Caso {
        int idOrcamentoIt;
        const char *produto;
    };
    for (const Caso c : {Caso{itensDoOrcamento[0], "Item: 2 - Parafuso"}, Caso{itensDoOrcamento[1], "Instalação"}}) {
        itens.append();
        Por(itens, "idOrcamentoIt", c.idOrcamentoIt);
        Por(itens, "Numref", 30);
        Por(itens, "Quantidade", 2.0);
        Por(itens, "Valor", 10.555);
        itens.post();
        EXPECT_EQ(itens.fieldByName(QStringLiteral("Produto")).asString(), QString::fromUtf8(c.produto));
        EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("ValorTotal")).asFloat(), 21.11);
    }
    EXPECT_EQ(e.edtOrcamentoOrigem->text(), QStringLiteral("60"));
    int numero = 0;
    QString mensagem;
    e.GravarRegistro(false, mensagem, &numero, true);
    ASSERT_EQ(mensagem, QString()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select Responsavel from OrdemServico where NumOS = %1").arg(numero)).toInt(), 20);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OrdemServicoit where NumOS = %1").arg(numero)).toInt(), 3);
    // a loaded order shows the products of its quote items again, and the code of a service
    // made inactive since
    Executar(QStringLiteral("update REF set Inativo = 'S' where NUMREF = 30"));
    TEdicaoOrdemServico outra(nullptr, 2);
    outra.DefinirTextoDaChave(QString::number(numero));
    outra.BuscarRegistroDaChave();
    ASSERT_EQ(outra.qryItens.recordCount(), 3);
    EXPECT_EQ(outra.edtOrcamentoOrigem->text(), QStringLiteral("60"));
    outra.qryItens.last();
    EXPECT_EQ(outra.qryItens.fieldByName(QStringLiteral("Produto")).asString(), QString::fromUtf8("Instalação"));
    EXPECT_EQ(outra.qryItens.fieldByName(QStringLiteral("Codref")).asString(), QStringLiteral("S30"));
    // a new order after it starts with no quote
    outra.btnIncluirClick();
    EXPECT_EQ(outra.edtOrcamentoOrigem->text(), QString());
}

// The execution's postal code fills the address from the lookup: at once when the street is
// empty, on Yes otherwise, never when the lookup fails or an address is copied.
TEST_F(OrdemServicoNoBanco, OCEPDaExecucao)
{
    int consultas = 0;
    database::DefinirFonteDeCEP([&](const QString &cep, const db::Connection *) -> std::optional<database::DadosDoCEP> {
        ++consultas;
        if (cep != u"30110000")
            return std::nullopt;
        database::DadosDoCEP d;
        d.logradouro = QStringLiteral("Avenida Afonso Pena com um nome de rua bem mais longo que a coluna");
        d.bairro = QStringLiteral("Centro");
        d.cidade = QStringLiteral("Belo Horizonte");
        d.uf = QStringLiteral("MG");
        return d;
    });
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into \"Municípios\" (\"CódigoIBGE\", UF, Cidade) values "
                                                           "(3106200, 'MG', 'Belo Horizonte'), (3550308, 'SP', 'São Paulo')"),
                                         false, &ModuloDados->Geral));
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("update CADASTRO set ENDERECO = 'Rua Um', CEP = '01001000', ESTADO = 'SP' where NUMCAD = 8"),
                                         false, &ModuloDados->Geral));
    TEdicaoOrdemServico e(nullptr, 1);
    ASSERT_FALSE(e.NaoInicializado());
    e.btnIncluirClick();
    // the customer's address is copied without asking the lookup
    Por(e.TabelaEdicao, "Cliente", 8);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("EnderecoExecucao")).asString(), QStringLiteral("Rua Um"));
    EXPECT_EQ(consultas, 0);
    struct Caso {
        const char *rua;   // the street before the code
        const char *cep;
        ui::ModalResult resposta;   // None: no question expected
        const char *depois;
    };
    const QString daConsulta = QStringLiteral("Avenida Afonso Pena com um nome de rua bem ma");   // cut to 45
    for (const Caso c : {Caso{"", "30110000", ui::ModalResult::None, nullptr}, Caso{"Rua Dois", "30110000", ui::ModalResult::No, "Rua Dois"},
                         Caso{"Rua Dois", "30110000", ui::ModalResult::Yes, nullptr}, Caso{"Rua Dois", "99999999", ui::ModalResult::None, "Rua Dois"}}) {
        Por(e.TabelaEdicao, "CEPExecucao", QString());
        Por(e.TabelaEdicao, "EnderecoExecucao", QString::fromUtf8(c.rua));
        const size_t caixas = presenter.shown.size();
        if (c.resposta != ui::ModalResult::None)
            presenter.answers << c.resposta;
        Por(e.TabelaEdicao, "CEPExecucao", QString::fromLatin1(c.cep));
        EXPECT_EQ(presenter.shown.size(), caixas + (c.resposta != ui::ModalResult::None ? 1 : 0)) << c.rua << c.cep;
        EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("EnderecoExecucao")).asString(), c.depois ? QString::fromUtf8(c.depois) : daConsulta)
            << c.rua << c.cep;
    }
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("EstadoExecucao")).asString(), QStringLiteral("MG"));
    // the city list is the state's
    e.cbxCidadeExecucaoEnter();
    ASSERT_EQ(e.qryCidades.recordCount(), 1);
    EXPECT_EQ(e.qryCidades.fieldByName(QStringLiteral("Cidade")).asString(), QStringLiteral("Belo Horizonte"));
}

TEST_F(OrdemServicoNoBanco, AJanelaDeOrdensAbertas)
{
    auto doc = NovoDocumento(7);
    ASSERT_TRUE(doc) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(doc->Conjunto(QStringLiteral("qryDocrecos")) && Ligacoes(*doc).isActive());
    {
        TEdicaoDocFinanceirosOSs janela(*doc);
        janela.Preparar();
        // active (or empty state) orders of the customer, by date; neither the cancelled one
        EXPECT_EQ(Listadas(janela), (QList<int>{901, 900, 903, 905}));
        const auto &os900 = janela.Ordens[1];
        EXPECT_EQ(os900.Data.toDateTime(), QDateTime(QDate(2026, 5, 8), QTime(8, 0)));
        EXPECT_DOUBLE_EQ(os900.Horas.toDouble(), 3.0);
        // each item's value truncated to the cent: 21.11 + 40
        EXPECT_DOUBLE_EQ(os900.Valor.toDouble(), 61.11);
        EXPECT_EQ(os900.NomeDoCliente, QStringLiteral("Cliente Sete"));
        // an order not executed is refused, nothing changed
        Marcar(janela, 903, true);
        EXPECT_THROW(janela.btnOKClick(), std::exception);
        EXPECT_EQ(Ligacoes(*doc).recordCount(), 0);
        Marcar(janela, 903, false);
        Marcar(janela, 901, true);
        Marcar(janela, 900, true);
        janela.btnOKClick();
    }
    EXPECT_EQ(Ligacoes(*doc).recordCount(), 2);
    // a document without items gets one item per order item, in list order
    ASSERT_EQ(Itens(*doc).recordCount(), 3);
    Itens(*doc).first();
    EXPECT_EQ(Itens(*doc).fieldByName(QStringLiteral("NUMREF")).asInteger(), 31);
    EXPECT_DOUBLE_EQ(Itens(*doc).fieldByName(QStringLiteral("QTDE")).asFloat(), 3.0);
    {
        TEdicaoDocFinanceirosOSs janela(*doc);
        janela.Preparar();
        // those linked show ticked; unticking one removes its link and keeps the other
        EXPECT_TRUE(janela.Ordens[0].Marcada);
        EXPECT_TRUE(janela.Ordens[1].Marcada);
        Marcar(janela, 901, false);
        janela.btnOKClick();
    }
    ASSERT_EQ(Ligacoes(*doc).recordCount(), 1);
    Ligacoes(*doc).first();
    EXPECT_EQ(Ligacoes(*doc).fieldByName(QStringLiteral("idOS")).asInteger(), 900);
    // a document with items keeps them
    EXPECT_EQ(Itens(*doc).recordCount(), 3);

    // without a customer every customer's orders are listed, and two customers are refused
    auto semCliente = NovoDocumento(0);
    ASSERT_TRUE(semCliente);
    TEdicaoDocFinanceirosOSs janela(*semCliente);
    janela.Preparar();
    EXPECT_TRUE(Listadas(janela).contains(902));
    Marcar(janela, 900, true);
    Marcar(janela, 902, true);
    try {
        janela.btnOKClick();
        ADD_FAILURE() << "two customers were accepted";
    } catch (const std::exception &) {
    }
    EXPECT_EQ(Ligacoes(*semCliente).recordCount(), 0);
    // an order whose items sum to no hours shows none
    for (const auto &o : janela.Ordens)
        if (o.NUMOS == 902)
            EXPECT_TRUE(o.Horas.isNull());

    // the code the customer box shows, typed and not yet left, chooses the orders
    auto digitado = NovoDocumento(7);
    ASSERT_TRUE(digitado);
    QLineEdit *codigo = digitado->edtContraparte;
    ASSERT_NE(codigo, nullptr);
    codigo->setText(QStringLiteral("8"));
    TEdicaoDocFinanceirosOSs doOitoDigitado(*digitado);
    doOitoDigitado.Preparar();
    EXPECT_EQ(Listadas(doOitoDigitado), (QList<int>{902}));

    // no active order of the customer: the window does not open
    Executar(QStringLiteral("update OrdemServico set \"Situação\" = 'Encerrada' where Cliente = 8"));
    auto doOito = NovoDocumento(8);
    ASSERT_TRUE(doOito);
    TEdicaoDocFinanceirosOSs vazia(*doOito);
    try {
        vazia.Preparar();
        ADD_FAILURE() << "an empty list was shown";
    } catch (const std::exception &erro) {
        EXPECT_EQ(QString::fromUtf8(erro.what()), QString::fromUtf8("Nenhuma ordem de serviço ativa foi encontrada"));
    }
}

// Two documents linking one order: the first save commits, the second is refused whole with the
// message, whether it was opened before or after the first was saved.
TEST_F(OrdemServicoNoBanco, UmaOrdemNaoEFaturadaPorDoisDocumentos)
{
    auto primeiro = NovoDocumento(7);
    auto segundo = NovoDocumento(7);
    ASSERT_TRUE(primeiro && segundo);
    for (TEdicaoDocFinanceiro *e : {primeiro.get(), segundo.get()}) {
        TEdicaoDocFinanceirosOSs janela(*e);
        janela.Preparar();
        Marcar(janela, 900, true);
        janela.btnOKClick();
    }
    int numero = 0;
    ASSERT_EQ(Gravar(*primeiro, &numero), QString()) << presenter.texts().join(u'\n').toStdString();
    ASSERT_GT(numero, 0);
    const int documentos = Valor(QStringLiteral("select count(*) from DOCREC")).toInt();
    EXPECT_EQ(Gravar(*segundo), QString::fromUtf8("A OS 900 já está vinculada ao documento %1.").arg(numero));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCRECos where idOS = 900")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC")).toInt(), documentos);
    // a new document no longer lists the order the first bills
    auto terceiro = NovoDocumento(7);
    ASSERT_TRUE(terceiro);
    TEdicaoDocFinanceirosOSs janela(*terceiro);
    janela.Preparar();
    EXPECT_FALSE(Listadas(janela).contains(900));
    // the first document reopened still lists its own
    auto reaberto = std::make_unique<DocumentoDeServico>();
    reaberto->DefinirTextoDaChave(QString::number(numero));
    reaberto->BuscarRegistroDaChave();
    TEdicaoDocFinanceirosOSs dele(*reaberto);
    dele.Preparar();
    EXPECT_TRUE(Listadas(dele).contains(900));
}

// "Buscar OS" reaches the window through the document library's seam.
TEST_F(OrdemServicoNoBanco, BuscarOSAbreAJanela)
{
    auto doc = NovoDocumento(7);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->lblBuscarOS->isVisibleTo(doc.get()));
    sales::RegistrarOrdensDeServicoAbertas();
    int abertas = 0;
    ui::ScopedModalRunner runner([&](QWidget *w) {
        if (auto *j = qobject_cast<TEdicaoDocFinanceirosOSs *>(w)) {
            ++abertas;
            EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Ordens de serviço abertas"));
            j->show();
            // the size the operator gave it the first time comes back the next
            if (abertas == 1)
                j->resize(700, 300);
            else
                EXPECT_TRUE(j->Posicionamento.restored() && j->size() == QSize(700, 300));
            j->btnCancelar->click();
        }
        return int(ui::ModalResult::Cancel);
    });
    sf::AbrirEdicaoDocFinanceirosOSs(*doc);
    sf::AbrirEdicaoDocFinanceirosOSs(*doc);
    EXPECT_EQ(abertas, 2);
    EXPECT_EQ(Ligacoes(*doc).recordCount(), 0);
}

}

namespace ordens_de_servico_teste {

// The printed order: one row per order with its items' gross total, the greatest service and
// complement, and the customer's city code; the options offer no filter and no elements.
TEST_F(OrdemServicoNoBanco, AEmissaoDaOrdem)
{
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into \"Municípios\" (\"CódigoIBGE\", UF, Cidade) values (3106200, 'MG', 'Belo Horizonte')"),
                                         false, &ModuloDados->Geral));
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("update CADASTRO set ESTADO = 'MG', CIDADE = 'Belo Horizonte' where NUMCAD = 7"), false,
                                         &ModuloDados->Geral));
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, RaizCNPJ, ESTAB, OptanteSimplesNacional) values ('F1', 'Matriz', '12345678', '000190', 'E')"));
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('L1', 'Loja', 'F1')"));
    Executar(QString::fromUtf8("update OrdemServico set Local = 'L1', \"Observações\" = 'Primeira visita' where NumOS = 900"));
    Executar(QStringLiteral("update OrdemServicoit set Complemento = 'Parte ' + cast(NUMREF as varchar(10)) where NumOS = 900"));
    TEmissaoOrdemServico janela;
    EXPECT_FALSE(janela.btnFiltro->isEnabled());
    EXPECT_FALSE(janela.cbxIgnorarFiltro->isEnabled());
    EXPECT_FALSE(janela.pgnElementos->isEnabled());
    EXPECT_TRUE(janela.cbxEmpresa->isChecked() && janela.cbxPagina->isChecked() && janela.cbxHora->isChecked());
    TEmissaoOrdemServicoVisualizacao dados;
    EXPECT_EQ(dados.windowTitle(), QString::fromUtf8("Impressão de ordem de Serviço - Visualização"));
    // the branch's logo beside its name
    const auto *logotipo = dynamic_cast<const report::Picture *>(dados.Relatorio.findObject(QStringLiteral("picLogotipo")));
    ASSERT_NE(logotipo, nullptr);
    EXPECT_EQ(logotipo->expression(), QStringLiteral("Filial.\"Logotipo\""));
    dados.OS.setSql(dados.OS.sqlText().replace(QStringLiteral("/*where*/"), QStringLiteral("where NumOS = 900")));
    dados.OS.open();
    ASSERT_EQ(dados.OS.recordCount(), 1);
    // gross: 2 × 10.555 + 40, not truncated
    EXPECT_NEAR(dados.OS.fieldByName(QStringLiteral("Valor")).asFloat(), 61.11, 1e-9);
    EXPECT_EQ(dados.OS.fieldByName(QString::fromUtf8("Serviço")).asString(), QStringLiteral("Visita"));
    EXPECT_EQ(dados.OS.fieldByName(QString::fromUtf8("Discriminação")).asString(), QStringLiteral("Parte 31"));
    EXPECT_EQ(dados.OS.fieldByName(QStringLiteral("CNPJ")).asString(), QStringLiteral("12345678000190"));
    EXPECT_EQ(dados.OS.fieldByName(QStringLiteral("OptanteSimplesNacional")).asInteger(), 1);
    EXPECT_EQ(dados.OS.fieldByName(QStringLiteral("IncentivadorCultural")).asInteger(), 2);
    EXPECT_EQ(dados.OS.fieldByName(QString::fromUtf8("CodigoMunícipioTomador")).asInteger(), 3106200);
    EXPECT_EQ(dados.OS.fieldByName(QStringLiteral("Ano")).asString(), QStringLiteral("2026"));
    EXPECT_EQ(dados.OS.fieldByName(QStringLiteral("Observacao")).asString(), QStringLiteral("Primeira visita"));
    EXPECT_EQ(dados.OS.fieldByName(QStringLiteral("Filial")).asString(), QStringLiteral("F1"));
    dados.Filial.open();
    EXPECT_EQ(dados.Filial.fieldByName(QStringLiteral("DESCFIL")).asString(), QStringLiteral("Matriz"));
    // a branch without its root takes the company's
    dados.Filial.close();
    dados.OS.close();
    Executar(QStringLiteral("update FILIAL set RaizCNPJ = null where FILIAL = 'F1'"));
    Executar(QStringLiteral("update PEMPRESA set CGC = '98765432000155'"));
    dados.OS.open();
    EXPECT_EQ(dados.OS.fieldByName(QStringLiteral("CNPJ")).asString(), QStringLiteral("98765432000190"));

    // the company's registration in the branch's state, else the branch's own
    dados.OS.close();
    Executar(QStringLiteral("update FILIAL set ESTADO = 'MG', INCEST = '0620001' where FILIAL = 'F1'"));
    const auto geral = [](const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Geral)) << sql.toStdString(); };
    geral(QStringLiteral("insert into Estados (Estado, Nome) select 'MG', 'Minas Gerais' where not exists (select 1 from Estados where Estado = 'MG')"));
    geral(QStringLiteral("insert into Estados (Estado, Nome) select 'SP', 'São Paulo' where not exists (select 1 from Estados where Estado = 'SP')"));
    geral(QString::fromUtf8("update Estados set [InscriçãoEstadual] = '1110002' where Estado = 'SP'"));
    const struct {
        const char *inscricao, *impressa;
    } casos[] = {{nullptr, "0620001"}, {"", "0620001"}, {"9990001", "9990001"}};
    for (const auto &c : casos) {
        geral(QString::fromUtf8("update Estados set [InscriçãoEstadual] = %1 where Estado = 'MG'")
                  .arg(c.inscricao ? u'\'' + QString::fromLatin1(c.inscricao) + u'\'' : QStringLiteral("null")));
        dados.OS.open();
        EXPECT_EQ(dados.OS.fieldByName(QStringLiteral("InscEst")).asString(), QString::fromLatin1(c.impressa)) << (c.inscricao ? c.inscricao : "null");
        dados.OS.close();
    }
}

}
