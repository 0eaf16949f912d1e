// The editor's tax side on a real company: an item typed into the editor comes out with the
// columns the tax routines give it, on either side, and the document totals follow them.
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Personalizacao.h"
#include "Sf/impostos/LinhasDosTributos.h"
#include "Sf/impostos/PedeChaveNFeEntrada.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "tributos/ConsultasNoBanco.h"
#include "tributos/ContextoFiscal.h"
#include "tributos/ImpostosDoDocumento.h"
#include "tributos/PISCOFINS.h"
#include "../ParametroDaEmpresa.h"
#include "Repositorio/core/Excecoes.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

#include <cmath>
#include <memory>

namespace impostosnoeditor_teste {

using namespace tributos;

class ImpostosNoEditor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        for (const char *coluna : {"DadosFiscaisEmCompraVenda", "DadosFiscaisEmCompra"})
            ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, "ICMS, IPI e substituição tributária"));
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CalcularPIS", "S"));
        ModuloDados->Geral.execute(QStringLiteral(
            "insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (1, 'Consumidor', 'BA')\n"
            "insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (2, 'Fornecedor', 'MG')\n"
            "insert into Estados (Estado, ICMS, ICMSI) values ('SP', 12, 18)\n"
            "insert into Estados (Estado, ICMS, ICMSI) values ('BA', 12, 20.5)\n"
            "insert into Estados (Estado, ICMS, ICMSI) values ('MG', 12, 18)\n"
            "insert into CODFIS (CODFIS, DESCCOD, APLICACAO) values ('6102', 'Venda', 'R')\n"
            "insert into CODFIS (CODFIS, DESCCOD, APLICACAO) values ('2102', 'Compra', 'R')"));
        Executar(QStringLiteral(
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO, TipoSimplesNacional) values ('001', 'Matriz', 'SP', '1')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL, \"Crédito PIS\") values ('001', 'Depósito', '001', 'S')\n"
            "insert into CLIENTE (CLIENTE, SIGLACLI, ContribuinteICMS, RetemPISCOFINS) values (1, 'CONS', 'N', 'S')\n"
            "insert into FORNEC (FORNECEDOR, SIGLAFOR, \"Crédito PIS\") values (2, 'FORN', 'S')\n"
            "insert into TIPREF (TIPREF, DESCTIPO) values ('G1', 'Grãos')\n"
            "insert into REF (Numref, Ident, TipRef, CodICMS, CST_IPI, CST_PIS, CST_COFINS, CST_PISEntrada, "
            "CST_COFINSEntrada, ICMS, ICMS2, ICMS3, PIS, COFINS) "
            "values (1, 'Arroz', 'G1', '00', '50', '01', '01', '50', '50', 18, 12, 7, 1.65, 7.6)\n"
            "insert into REF (Numref, Ident, TipRef, CodICMS, CST_IPI, CST_PIS, CST_COFINS, CST_PISEntrada, "
            "CST_COFINSEntrada, ICMS, ICMS2, ICMS3, PIS, COFINS) "
            "values (2, 'Feijão', 'G1', '20', '50', '06', '01', '70', '50', 18, 12, 7, 1.65, 7.6)\n"
            "insert into RegraICMSProduto (Numref, UFOrigem, UFDestino, CST, \"AlíquotaICMS\") values (1, 'SP', 'BA', '00', 12)\n"
            "insert into RegraICMSProduto (Numref, UFOrigem, UFDestino, CST, \"AlíquotaICMS\", \"ReduçãoBase\") "
            "values (2, 'SP', 'BA', '20', 12, 10)\n"
            "insert into RegraICMSProduto (UFOrigem, UFDestino, CST, \"AlíquotaICMS\") values ('MG', 'SP', '00', 12)"));
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }

    static void Executar(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }

    struct Digitado {
        qint64 Produto;
        double Quantidade, Valor, Desconto;
    };

    // What the routines give an item typed in that order: its value and quantity (the quantity
    // computing the item), then its product, which loads the context and the product's ICMS data
    // (whose situation computes the item), the PIS/COFINS situations and bases, the CBS/IBS base
    // and the item's taxes.
    static Item PelaBiblioteca(Contexto &ctx, const Cabecalho &cab, const Digitado &d, bool temPISCOFINS,
                               Consultas &c)
    {
        Item i;
        i.VALOR = d.Valor;
        i.DescontoItem = d.Desconto;
        i.QTDE = d.Quantidade;
        Aplicar(i, CalcularImpostosItem(ctx, cab, i, c));
        if (ctx.CalculaIBSCBS)
            Aplicar(i, CalcularBaseIBSCBSItem(ctx, i, c));
        i.NUMREF = d.Produto;
        AplicarUFs(ctx, CarregarUFsDoDocumento(ctx.Tipo, ctx.Receber, cab, c));
        const Aplicacao a = BuscarAplicacao(ctx, cab, &i, true, true, c);
        Aplicar(i, a.Escritas);
        Aplicar(i, PreencherDadosICMSDoItem(i, ctx.Receber, ctx.UFOrigem, ctx.UFDestino, a.Codigo, true, true, c));
        // the ICMS situation written fires the item's ICMS change, which computes the item
        Aplicar(i, CalcularImpostosItem(ctx, cab, i, c));
        if (ctx.CalculaIBSCBS)
            Aplicar(i, CalcularBaseIBSCBSItem(ctx, i, c));
        const CSTPISCOFINSDoItem cst = DefinirCSTPISCOFINSDoItem(ctx, cab, i, temPISCOFINS, true, c);
        Aplicar(i, cst.Escritas);
        for (bool pis : {true, false}) {
            Aplicar(i, BasePISCOFINSDoCST(ctx, cab, i, pis, cst.IPINaBasePISCOFINS, c));
            Aplicar(i, AliquotasPISCOFINSDoItem(ctx, cab, i, c));
        }
        if (ctx.CalculaIBSCBS)
            Aplicar(i, CalcularBaseIBSCBSItem(ctx, i, c));
        Aplicar(i, CalcularImpostosItem(ctx, cab, i, c));
        return i;
    }

    // Types the document's items into the editor and checks every tax column the side's item
    // rows hold against the routines' item, then the document totals.
    void Conferir(TEdicaoDocFinanceiro &e, const std::vector<Digitado> &digitados,
                  const std::function<void(const std::vector<Item> &)> &conferirValores)
    {
        const bool receber = e.Receber();
        db::Dataset &itens = *e.ItensDoDocumento();
        e.CarregarUFsDoDocumento();
        for (const Digitado &d : digitados) {
            itens.append();
            Por(itens, "VALOR", d.Valor);
            Por(itens, "DescontoItem", d.Desconto);
            Por(itens, "QTDE", d.Quantidade);
            Por(itens, "NUMREF", d.Produto);
            itens.post();
        }
        ConsultasNoBanco c(ModuloDados->Empresa, ModuloDados->Geral);
        const Cabecalho cab = sf::CabecalhoDaLinha(e.TabelaEdicao, receber);
        Contexto ctx = e.ContextoDosTributos();
        // the states as the screen loaded them once the header was filled
        AplicarUFs(ctx, CarregarUFsDoDocumento(ctx.Tipo, receber, cab, c));
        std::vector<Item> esperados;
        for (const Digitado &d : digitados)
            esperados.push_back(PelaBiblioteca(ctx, cab, d, e.TemPISCOFINS(), c));
        ASSERT_EQ(itens.recordCount(), int(esperados.size()));
        int conferidas = 0;
        itens.first();
        for (const Item &esperado : esperados) {
            SCOPED_TRACE(QStringLiteral("item %1").arg(esperado.NUMREF).toStdString());
            for (const QString &coluna : ColunasDoItem(receber)) {
                const db::Field *f = itens.findField(coluna);
                if (!f)
                    continue;
                ++conferidas;
                const QVariant v = Valor(esperado, coluna);
                if (v.typeId() == QMetaType::Double)
                    EXPECT_NEAR(f->asFloat(), v.toDouble(), 1e-6) << coluna.toStdString();
                else if (v.typeId() == QMetaType::QString)
                    EXPECT_EQ(f->asString().trimmed(), v.toString()) << coluna.toStdString();
                else if (v.typeId() == QMetaType::LongLong)
                    EXPECT_EQ(f->value().toLongLong(), v.toLongLong()) << coluna.toStdString();
                else  // a nullable column: null on both sides or the same number
                    EXPECT_EQ(f->isNull(), v.isNull()) << coluna.toStdString();
            }
            itens.next();
        }
        EXPECT_GT(conferidas, 60 * int(esperados.size()));
        conferirValores(esperados);

        e.CalcularImpostosItens(itens, false);
        const auto totais = CalcularImpostosItens(ctx, cab, esperados, false);
        ASSERT_TRUE(totais);
        const TotaisDoDocumento &t = totais->Totais, &doEditor = e;
        for (double TotaisDoDocumento::*m :
             {&TotaisDoDocumento::TotalIPI, &TotaisDoDocumento::TotalBaseICMS, &TotaisDoDocumento::TotalICMS,
              &TotaisDoDocumento::TotalBaseICMSST, &TotaisDoDocumento::TotalICMSST, &TotaisDoDocumento::TotalFCP,
              &TotaisDoDocumento::TotalICMSSemIsencao, &TotaisDoDocumento::TotalIsencao, &TotaisDoDocumento::TotalSuspensao,
              &TotaisDoDocumento::TotalSubstituicao, &TotaisDoDocumento::TotalNaoIncidencia,
              &TotaisDoDocumento::TotalBaseReduzida, &TotaisDoDocumento::TotalDiferimento, &TotaisDoDocumento::TotalOutras,
              &TotaisDoDocumento::TotalBaseIPI, &TotaisDoDocumento::TotalIsentasIPI, &TotaisDoDocumento::TotalOutrasIPI,
              &TotaisDoDocumento::ResiduoDescontoGeral})
            EXPECT_NEAR(doEditor.*m, t.*m, 1e-9);
    }
};

// The final consumer typed on an interstate sale to a taxpayer turns the ICMS-ST switch on and
// off; an inactive product typed on an item is refused, one filled by the program is not.
TEST_F(ImpostosNoEditor, OConsumidorFinalEOProdutoInativo)
{
    Executar(QStringLiteral("update CLIENTE set ContribuinteICMS = 'S' where CLIENTE = 1"));
    Executar(QStringLiteral("update REF set Inativo = 'S' where Numref = 2"));
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(e.TabelaEdicao, "CLIENTE", 1);
    Por(e.TabelaEdicao, "CODFIS", QStringLiteral("6102"));
    for (const char *indFinal : {"0", "1", "0"}) {
        Por(e.TabelaEdicao, "indFinal", QString::fromLatin1(indFinal));
        EXPECT_EQ(e.STConsumidorFinal, QByteArray(indFinal) == "1") << indFinal;
    }
    // the program's shared lookups, which tell an inactive product
    CriarMDConsultas();
    ASSERT_NE(MDConsultas, nullptr);
    db::Dataset &itens = *e.ItensDoDocumento();
    itens.append();
    EXPECT_THROW(Por(itens, "NUMREF", 2), EErro);
    EXPECT_TRUE(itens.fieldByName(QStringLiteral("NUMREF")).isNull());
    Por(itens, "NUMREF", 1);
    e.Interativo = false;
    Por(itens, "NUMREF", 2);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("NUMREF")).asInteger(), 2);
    LiberarMDConsultas();
}

TEST_F(ImpostosNoEditor, AVendaPeloEditorIgualABiblioteca)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    EXPECT_TRUE(e.CalculaICMS && e.CalculaIPI && e.CalculaICMSST && e.CalculaIBSCBS);
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(e.TabelaEdicao, "CLIENTE", 1);
    Por(e.TabelaEdicao, "CODFIS", QStringLiteral("6102"));
    Por(e.TabelaEdicao, "indFinal", QStringLiteral("1"));
    Por(e.TabelaEdicao, "PISCOFINSCumulativo", QStringLiteral("N"));
    Por(e.TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    Conferir(e, {{1, 2, 100, 0}, {2, 3, 33.33, 1}, {1, 1, 0.07, 0}}, [](const std::vector<Item> &i) {
        // to the cent: the interstate rule's 12 %, the reduced base of the second product
        EXPECT_EQ(i[0].CODICMS, QStringLiteral("00"));
        EXPECT_NEAR(i[0].ICM, 12, 1e-9);
        EXPECT_EQ(i[1].CODICMS, QStringLiteral("20"));
        EXPECT_NEAR(i[1].REDICMS, 10, 1e-9);
        EXPECT_EQ(i[1].CST_PIS, QStringLiteral("06"));
        // the product's ICMS situation computes the item before its PIS situation builds the
        // base, which leaves the ICMS out: 100 less 12
        EXPECT_NEAR(i[0].BasePIS, 88, 1e-9);
        EXPECT_NEAR(i[0].PIS, 1.452, 1e-9);
        // less its discount and its ICMS on the reduced base: 32.33 - 32.33 × 0.9 × 0.12
        EXPECT_NEAR(i[1].BasePIS, 28.83836, 1e-9);
        EXPECT_NEAR(i[1].PIS, 0.4758329, 1e-7);
    });
    EXPECT_EQ(e.UFOrigem, QStringLiteral("SP"));
    EXPECT_EQ(e.UFDestino, QStringLiteral("BA"));
    EXPECT_GT(e.TotalICMS, 0);
}

TEST_F(ImpostosNoEditor, AEntradaPeloEditorIgualABiblioteca)
{
    TEdicaoDocFinanceiro e(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(e.TabelaEdicao, "FORNECEDOR", 2);
    Por(e.TabelaEdicao, "CODFIS", QStringLiteral("2102"));
    Por(e.TabelaEdicao, "PISCOFINSCumulativo", QStringLiteral("N"));
    Por(e.TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    ASSERT_TRUE(e.TemPISCOFINS());
    Conferir(e, {{1, 4, 25, 0.5}, {2, 1, 1000, 0}}, [](const std::vector<Item> &i) {
        // the payable item takes the entry CSTs of its product; "70" bears nothing
        EXPECT_EQ(i[0].CST_PIS, QStringLiteral("50"));
        EXPECT_GT(i[0].PIS, 0);
        EXPECT_EQ(i[1].CST_PIS, QStringLiteral("70"));
        EXPECT_NEAR(i[1].BasePIS, 0, 1e-9);
        EXPECT_NEAR(i[1].ICM, 120, 1e-9);
    });
    EXPECT_EQ(e.UFOrigem, QStringLiteral("MG"));
    EXPECT_EQ(e.UFDestino, QStringLiteral("SP"));
}

// The states of a document: the delivery state of the customer unless the header names
// another, the registered state for a billing kind, the recipient of a transport bill, the
// branch's settings; without its local or its parties a document has no states at all.
TEST_F(ImpostosNoEditor, OsEstadosDoDocumento)
{
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (3, 'Destinatário', 'GO')"));
    Executar(QStringLiteral("update FILIAL set \"BaseCálculoICMSReduzida\" = 'S', \"AlíquotaAplicávelSN\" = 2.5\n"
                            "update CLIENTE set ESTADOENT = 'PE' where CLIENTE = 1\n"
                            "insert into CLIENTE (CLIENTE, SIGLACLI, ContribuinteICMS) values (3, 'DEST', 'S')"));
    struct Caso {
        const char *nome;
        int tipo;
        const char *estadoent;  // the header's, null when not typed
        QVariant destinatario;
        const char *origem, *destino, *contribuinte;
    } casos[] = {
        {"a sale goes to the delivery state", 14, nullptr, {}, "SP", "PE", "N"},
        {"the header's other state wins", 14, "RJ", {}, "SP", "RJ", "N"},
        {"the header's same state keeps it", 14, "PE", {}, "SP", "PE", "N"},
        {"a billing goes to the registered state", 30, "RJ", {}, "SP", "BA", "N"},
        {"a transport bill goes to its recipient", 21, nullptr, 3, "SP", "GO", "S"},
        {"a transport bill without its recipient has none", 21, nullptr, {}, "", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TEdicaoDocFinanceiro e(nullptr, c.tipo, 1, QStringLiteral("DOCREC"));
        ASSERT_FALSE(e.NaoInicializado());
        e.UFOrigem = e.UFDestino = e.ContribuinteICMSDoCliente = QStringLiteral("XX");  // a previous document's
        Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
        Por(e.TabelaEdicao, "CLIENTE", 1);
        if (c.estadoent)
            Por(e.TabelaEdicao, "ESTADOENT", QString::fromLatin1(c.estadoent));
        if (!c.destinatario.isNull()) {
            // the recipient takes the service: a bill without a taker has no customer
            Por(e.TabelaEdicao, "TomadorCTE", QStringLiteral("3"));
            Por(e.TabelaEdicao, "DESTINAT", c.destinatario);
        }
        e.CarregarUFsDoDocumento();
        EXPECT_EQ(e.UFOrigem, QString::fromLatin1(c.origem));
        EXPECT_EQ(e.UFDestino, QString::fromLatin1(c.destino));
        EXPECT_EQ(e.ContribuinteICMSDoCliente, QString::fromLatin1(c.contribuinte));
        if (*c.origem) {
            EXPECT_EQ(e.BaseICMSReduzidaLocal, QStringLiteral("S"));
            EXPECT_DOUBLE_EQ(e.AliquotaSimplesLocal, 2.5);
        }
        // the local taken away: nothing of the states stays
        Por(e.TabelaEdicao, "LOCAL", QVariant());
        e.CarregarUFsDoDocumento();
        EXPECT_EQ(e.UFOrigem + e.UFDestino + e.ContribuinteICMSDoCliente + e.BaseICMSReduzidaLocal, QString());
        EXPECT_DOUBLE_EQ(e.AliquotaSimplesLocal, 0);
    }
}

// A handler that is off, or already running, leaves the item as typed.
TEST_F(ImpostosNoEditor, ComOsEventosDesligadosOProdutoNaoCalculaOItem)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(e.TabelaEdicao, "CLIENTE", 1);
    db::Dataset &itens = *e.ItensDoDocumento();
    e.Interativo = false;
    itens.append();
    Por(itens, "VALOR", 100.0);
    Por(itens, "QTDE", 1.0);
    Por(itens, "NUMREF", 1);
    EXPECT_TRUE(itens.fieldByName(QStringLiteral("CODICMS")).asString().trimmed().isEmpty());
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("BASECALC")).asFloat(), 0);
    e.Interativo = true;
    e.TributosEmExecucao.insert(QStringLiteral("qryDocfinitNUMREFChange"));
    Por(itens, "NUMREF", 2);
    EXPECT_TRUE(itens.fieldByName(QStringLiteral("CODICMS")).asString().trimmed().isEmpty());
    e.TributosEmExecucao.clear();
    Por(itens, "NUMREF", 1);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("CODICMS")).asString().trimmed(), QStringLiteral("00"));
}

// The item's rate columns written as one batch compute the item once, after the last write: the
// item then holds what a calculation after each write leaves, and computing it again changes
// nothing. Left to the caller, the batch computes nothing; a batch refused midway still leaves the
// columns written before the refusal computed.
TEST_F(ImpostosNoEditor, OsTributosRetidosNumLoteCalculamOItemUmaVez)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(e.TabelaEdicao, "CLIENTE", 1);
    Por(e.TabelaEdicao, "CODFIS", QStringLiteral("6102"));
    db::Dataset &itens = *e.ItensDoDocumento();
    itens.append();
    Por(itens, "VALOR", 100.0);
    Por(itens, "QTDE", 2.0);
    Por(itens, "NUMREF", 2);
    const auto numero = [&](const char *coluna) { return itens.fieldByName(QString::fromUtf8(coluna)).asFloat(); };
    const auto colunas = [&] {
        QStringList v;
        for (const QString &c : ColunasDoItem(true))
            if (const db::Field *f = itens.findField(c))
                v << c + u'=' + f->asString();
        return v;
    };
    // each write followed at once, as typed
    Por(itens, "REDICMS", 50.0);
    const QStringList cadaEscrita = colunas();
    const double icmsCadaEscrita = numero("ICM");
    Por(itens, "REDICMS", 10.0);
    const double icmsAntes = numero("ICM");
    ASSERT_NE(icmsAntes, icmsCadaEscrita);

    // left to the caller: nothing computed
    e.ComCalculoDoItemRetido([&] { Por(itens, "REDICMS", 50.0); }, false);
    EXPECT_EQ(numero("ICM"), icmsAntes);
    Por(itens, "REDICMS", 10.0);

    // once after the batch: what each write left, a fixed point of the calculation
    e.ComCalculoDoItemRetido(
        [&] {
            Por(itens, "REDICMS", 30.0);
            Por(itens, "REDICMS", 50.0);
            EXPECT_EQ(numero("ICM"), icmsAntes) << "held inside the batch";
        },
        true);
    EXPECT_EQ(colunas(), cadaEscrita);
    e.qryDocfinitCODICMSChange(itens.findField(QStringLiteral("REDICMS")));
    EXPECT_EQ(colunas(), cadaEscrita);
    EXPECT_FALSE(e.CalculoDoItemRetido || e.CalculoDoItemDevido);

    // refused midway
    Por(itens, "REDICMS", 10.0);
    EXPECT_THROW(e.ComCalculoDoItemRetido(
                     [&] {
                         Por(itens, "REDICMS", 50.0);
                         throw EErro(QStringLiteral("recusado"));
                     },
                     true),
                 EErro);
    EXPECT_EQ(colunas(), cadaEscrita);
    EXPECT_FALSE(e.CalculoDoItemRetido || e.CalculoDoItemDevido);
}

// The DIFAL of the items, each rounded before it is added, and its clearing.
TEST_F(ImpostosNoEditor, ODIFALDosItens)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    db::Dataset &itens = *e.ItensDoDocumento();
    e.Interativo = false;
    for (double uf : {1.25, 0.333}) {
        itens.append();
        Por(itens, "QTDE", 2.0);
        Por(itens, "ICMSUFDest", uf);
        Por(itens, "ICMSFCPUFDest", 0.2);
        itens.post();
    }
    EXPECT_NEAR(e.TotalDIFALDosItens(), 2.90 + 1.07, 1e-9);
    e.LimparDIFALDosItens();
    EXPECT_DOUBLE_EQ(e.TotalDIFALDosItens(), 0);
    itens.first();
    for (const char *coluna : {"ICMSUFDest", "ICMSFCPUFDest", "ICMSUFRemet", "PercICMSInterPart"})
        EXPECT_TRUE(itens.fieldByName(QString::fromLatin1(coluna)).isNull()) << coluna;
}

// The key of a third party's electronic note: OK writes the key with the number and series it
// holds, Cancel nothing; a document type that is not electronic is refused before the dialog.
TEST_F(ImpostosNoEditor, AChaveDaNotaDeTerceiros)
{
    ModuloDados->Geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO, MODFISCAL) values "
                                              "('NFE', 'NF-e', 'Conta a pagar/receber', '55'), "
                                              "('NF', 'Nota', 'Conta a pagar/receber', '01')"));
    const QString chave = QStringLiteral("3526051122233300018155") + QStringLiteral("001") + QStringLiteral("000012345")
                          + QStringLiteral("1234567890");
    ASSERT_EQ(chave.size(), 44);
    struct Caso {
        const char *nome;
        int tipo;
        const char *tabela, *coddoc;
        bool ok;
        bool dialogo;
        const char *chave, *serie;
        qint64 numero;
    } casos[] = {
        {"OK", 7, "DOCPAG", "NFE", true, true, "chave", "001", 12345},
        {"OK on a sale return", 19, "DOCREC", "NFE", true, true, "chave", "001", 12345},
        {"Cancel", 7, "DOCPAG", "NFE", false, true, "", "", 0},
        {"not electronic", 7, "DOCPAG", "NF", true, false, "", "", 0},
        {"a sale is the company's own", 14, "DOCREC", "NFE", true, false, "", "", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TEdicaoDocFinanceiro e(nullptr, c.tipo, 1, QString::fromLatin1(c.tabela));
        ASSERT_FALSE(e.NaoInicializado());
        Por(e.TabelaEdicao, "CODDOC", QString::fromLatin1(c.coddoc));
        bool mostrado = false;
        ui::ScopedModalRunner runner([&](QWidget *janela) {
            mostrado = true;
            auto *d = qobject_cast<TPedeChaveNFeEntrada *>(janela);
            if (!d)
                return int(ui::ModalResult::Cancel);
            d->edtChaveNFe->setText(chave);
            return int(c.ok ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
        });
        const qsizetype antes = presenter.texts().size();
        e.lblDocumentoClick();
        EXPECT_EQ(mostrado, c.dialogo);
        EXPECT_EQ(presenter.texts().size() > antes, !c.dialogo);
        // a receivable keeps it as the key of the entry note
        const QString coluna = e.Receber() ? QStringLiteral("ChaveNFEEntrada") : QStringLiteral("ChaveNFe");
        EXPECT_EQ(e.TabelaEdicao.fieldByName(coluna).asString().trimmed(),
                  QByteArray(c.chave) == "chave" ? chave : QString());
        EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("SERDOC")).asString().trimmed(), QString::fromLatin1(c.serie));
        EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("NUMDOC")).value().toLongLong(), c.numero);
    }
}

// A header-only kind: a taxable CST takes the document value as its base and the regime's
// default rate unless one was typed; its value follows the base.
TEST_F(ImpostosNoEditor, OPISDoCabecalhoSemItens)
{
    struct Caso {
        const char *cst, *cumulativo;
        double aliquotaDigitada, base, aliquota, pis;
    } casos[] = {
        {"01", "S", 0, 1000, 0.65, 6.5},
        {"01", "N", 0, 1000, 1.65, 16.5},
        {"01", "N", 2, 1000, 2, 20},
        {"07", "N", 2, 0, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.cst) + c.cumulativo);
        TEdicaoDocFinanceiro e(nullptr, 0, 1, QStringLiteral("DOCREC"));
        ASSERT_FALSE(e.NaoInicializado());
        Por(e.TabelaEdicao, "VALORLCTO", 1000.0);
        Por(e.TabelaEdicao, "PISCOFINSCumulativo", QString::fromLatin1(c.cumulativo));
        Por(e.TabelaEdicao, "AlíquotaPIS", c.aliquotaDigitada);
        Por(e.TabelaEdicao, "CST_PIS", QString::fromLatin1(c.cst));
        e.DocfinCST_PISChange();
        e.DocfinBasePISChange();
        EXPECT_NEAR(e.TabelaEdicao.fieldByName(QStringLiteral("Base PIS")).asFloat(), c.base, 1e-9);
        EXPECT_NEAR(e.TabelaEdicao.fieldByName(QStringLiteral("AlíquotaPIS")).asFloat(), c.aliquota, 1e-9);
        EXPECT_NEAR(e.TabelaEdicao.fieldByName(QStringLiteral("PIS")).asFloat(), c.pis, 1e-9);
    }
}

// The person edit tells whether the person changed while the operator was in it.
TEST_F(ImpostosNoEditor, APessoaAlteradaNaEdicao)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "CLIENTE", 1);
    e.edtCadastroEnter();
    e.edtCadastroExit();
    EXPECT_FALSE(e.PessoaAlterada);
    e.edtCadastroEnter();
    Por(e.TabelaEdicao, "CLIENTE", 3);
    e.edtCadastroExit();
    EXPECT_TRUE(e.PessoaAlterada);
    e.edtCadastroEnter();
    Por(e.TabelaEdicao, "CLIENTE", QVariant());
    e.edtCadastroExit();
    EXPECT_TRUE(e.PessoaAlterada);
}

// The sub-apuração rows of a sale from a branch whose state has them: the items of one product
// give one row, the branch's earlier rows are made again and the other observations stay.
TEST_F(ImpostosNoEditor, AsObservacoesDaSubApuracao)
{
    ModuloDados->Geral.execute(QStringLiteral("insert into CODFIS (CODFIS, DESCCOD, APLICACAO) values ('6101', 'Venda', 'R')"));
    Executar(QStringLiteral(
        "insert into FILIAL (FILIAL, DESCFIL, ESTADO, \"ObservaçãoFiscalDébitoSubApuração\", "
        "\"ObservaçãoFiscalCréditoSubApuração\", \"ObservaçãoFiscalEstornoCréditoSubApuração\") "
        "values ('002', 'Filial', 'MG', 10, 11, 12)\n"
        "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('002', 'Loja', '002')\n"
        "update REF set \"AlíquotaEfetivaICMSOpInterna\" = 18, \"AlíquotaEfetivaICMSOpInterestadual\" = 12\n"
        "insert into RegraICMSProduto (UFOrigem, UFDestino, CST, \"AlíquotaICMS\") values ('MG', 'BA', '00', 12)"));
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("002"));
    Por(e.TabelaEdicao, "CLIENTE", 1);
    Por(e.TabelaEdicao, "CODFIS", QStringLiteral("6101"));
    db::Dataset &itens = *e.ItensDoDocumento();
    for (const auto &[quantidade, valor] : {std::pair{2.0, 100.0}, std::pair{1.0, 50.0}}) {
        itens.append();
        Por(itens, "VALOR", valor);
        Por(itens, "QTDE", quantidade);
        Por(itens, "NUMREF", 1);
        itens.post();
    }
    db::Dataset &obs = *e.Conjunto(QStringLiteral("qryObservacaoFiscal"));
    for (const char *codigo : {"10", "5"}) {
        obs.append();
        Por(obs, "Observação", QString::fromLatin1(codigo));
        Por(obs, "CodAjuste", QStringLiteral("ANTIGO"));
        obs.post();
    }
    e.CalcularImpostosItens(itens, false);
    e.GerarObservacoesSubApuracao();
    ASSERT_EQ(obs.recordCount(), 2);
    QStringList codigos;
    for (obs.first(); !obs.eof(); obs.next()) {
        codigos << obs.fieldByName(QStringLiteral("Observação")).asString().trimmed();
        if (codigos.last() != u"10")
            continue;
        EXPECT_EQ(obs.fieldByName(QStringLiteral("CodAjuste")).asString(), QStringLiteral("MG23000999"));
        EXPECT_NEAR(obs.fieldByName(QStringLiteral("BaseICMS")).asFloat(), 250, 1e-9);
        EXPECT_NEAR(obs.fieldByName(QStringLiteral("ValorICMS")).asFloat(), 30, 1e-9);
        EXPECT_EQ(obs.fieldByName(QStringLiteral("ItemNumref")).asInteger(), 1);
    }
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("10"), QStringLiteral("5")}));
    // rebuilt again, the same rows
    e.GerarObservacoesSubApuracao();
    EXPECT_EQ(obs.recordCount(), 2);
}

// Opening a saved document's items rebuilds the document tax totals and the cost of the goods
// sold from them, each item rounded before it is added (the values within their columns'
// places, so both engines keep them as written: 20.245 + 2.77775 is 23.03, not 23.02).
TEST_F(ImpostosNoEditor, OsTotaisAoAbrirOsItens)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ContabilizarCMV", "S"));
    Executar(QStringLiteral(
        "insert into DOCREC (NUMINT, Tipo, LOCAL, CLIENTE, TOTITENS, DATAEMI) "
        "values (500, 'Venda', '001', 1, 200.83, '2026-05-10')\n"
        "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICM, CMV) "
        "values (500, 1, 2, 100, '00', 12, 100, 12, 10.1225)\n"
        "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICM, CMV) "
        "values (500, 1, 2.5, 0.33, '00', 100, 0.33, 0.33, 1.1111)"));
    TEdicaoDocFinanceiro e(nullptr, 14, 2, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    ASSERT_TRUE(e.ContabilizaCMV);
    e.DefinirTextoDaChave(QStringLiteral("500"));
    e.BuscarRegistroDaChave();
    ASSERT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), 500);
    ASSERT_EQ(e.ItensDoDocumento()->recordCount(), 2);
    EXPECT_NEAR(e.TotalICMS, 24 + 0.83, 1e-9);
    EXPECT_NEAR(e.TotalBaseICMS, 200 + 0.83, 1e-9);
    EXPECT_NEAR(e.TotalCMV, 20.25 + 2.78, 1e-9);
}

// The header's CFOP against the states of the sale: one for operations inside the state on an
// interstate sale is asked about, No keeping the CFOP it had, Yes taking it.
TEST_F(ImpostosNoEditor, OCFOPDoCabecalhoContraOsEstados)
{
    ModuloDados->Geral.execute(QStringLiteral("insert into CODFIS (CODFIS, DESCCOD, APLICACAO, DESTORIG) values ('5102', 'Venda', 'R', 'P')"));
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    ASSERT_TRUE(e.Interativo);
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(e.TabelaEdicao, "CLIENTE", 1);
    Por(e.TabelaEdicao, "CODFIS", QStringLiteral("6102"));
    const QString pergunta = QStringLiteral("Este código fiscal atende apenas operações dentro do estado. Você confirma a operação ?");
    const struct {
        const char *nome;
        ui::ModalResult resposta;
        const char *fica;
    } casos[] = {{"No keeps the CFOP", ui::ModalResult::No, "6102"}, {"Yes takes it", ui::ModalResult::Yes, "5102"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const qsizetype antes = presenter.texts().size();
        presenter.answers << c.resposta;
        try {
            Por(e.TabelaEdicao, "CODFIS", QStringLiteral("5102"));
        } catch (const std::exception &) {
        }
        EXPECT_TRUE(presenter.answers.isEmpty());
        EXPECT_EQ(presenter.texts().mid(antes), QStringList{pergunta});
        EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("CODFIS")).asString().trimmed(), QString::fromLatin1(c.fica));
        Por(e.TabelaEdicao, "CODFIS", QStringLiteral("6102"));
    }
    // the local taken away, the document has no states to check the CFOP against
    Por(e.TabelaEdicao, "LOCAL", QVariant());
    try {
        Por(e.TabelaEdicao, "CODFIS", QStringLiteral("2102"));
        ADD_FAILURE() << "a CFOP without the states of the document";
    } catch (const std::exception &x) {
        EXPECT_EQ(QString::fromUtf8(x.what()), QStringLiteral("Estado origem não está definido"));
    }
}

// The item's CFOP: the same CFOP is an error on an item, and so is one out of the register; the
// item keeps the CFOP it had.
TEST_F(ImpostosNoEditor, OCFOPDoItemContraOsEstados)
{
    ModuloDados->Geral.execute(QStringLiteral("insert into CODFIS (CODFIS, DESCCOD, APLICACAO, DESTORIG) values ('5102', 'Venda', 'R', 'P')"));
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(e.TabelaEdicao, "CLIENTE", 1);
    Por(e.TabelaEdicao, "CODFIS", QStringLiteral("6102"));
    db::Dataset &itens = *e.ItensDoDocumento();
    itens.append();
    Por(itens, "VALOR", 100.0);
    Por(itens, "QTDE", 1.0);
    Por(itens, "NUMREF", 1);
    Por(itens, "CODFIS", QStringLiteral("6102"));
    const qsizetype antes = presenter.texts().size();
    try {
        Por(itens, "CODFIS", QStringLiteral("5102"));
        ADD_FAILURE() << "an inside-the-state CFOP on an interstate item";
    } catch (const std::exception &x) {
        EXPECT_EQ(QString::fromUtf8(x.what()), QStringLiteral("Este código fiscal atende apenas operações dentro do estado"));
    }
    EXPECT_EQ(presenter.texts().size(), antes);  // no question
    EXPECT_EQ(itens.fieldByName(QStringLiteral("CODFIS")).asString().trimmed(), QStringLiteral("6102"));
    // a CFOP the register does not hold, before the states are looked at
    try {
        Por(itens, "CODFIS", QStringLiteral("9999"));
        ADD_FAILURE() << "a CFOP out of the register";
    } catch (const std::exception &x) {
        EXPECT_TRUE(QString::fromUtf8(x.what()).startsWith(QStringLiteral("Valor informado no campo "))) << x.what();
    }
    EXPECT_EQ(itens.fieldByName(QStringLiteral("CODFIS")).asString().trimmed(), QStringLiteral("6102"));
}

// A new header CFOP recomputes every item of a sale and refreshes each one's IPI situation from
// the exceptions of its product and CFOP; a sale return recomputes its items but keeps their
// IPI situation.
TEST_F(ImpostosNoEditor, OCFOPDoCabecalhoRecalculaOsItens)
{
    ModuloDados->Geral.execute(QStringLiteral(
        "insert into CODFIS (CODFIS, DESCCOD, APLICACAO) values ('6101', 'Venda de produção', 'R')\n"
        "insert into CODFIS (CODFIS, DESCCOD, APLICACAO) values ('2202', 'Devolução', 'R')\n"
        "insert into CODFIS (CODFIS, DESCCOD, APLICACAO) values ('2201', 'Devolução de produção', 'R')"));
    Executar(QStringLiteral("insert into RegraCSTExcecao (Numref, CFOP, CSTIPI) values (1, '6101', '99')\n"
                            "insert into RegraCSTExcecao (Numref, CFOP, CSTIPI) values (1, '2201', '99')"));
    const struct {
        int tipo;
        const char *antes, *depois, *cstIPI;
    } casos[] = {{14, "6102", "6101", "99"}, {19, "2202", "2201", "50"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        TEdicaoDocFinanceiro e(nullptr, c.tipo, 1, QStringLiteral("DOCREC"));
        ASSERT_FALSE(e.NaoInicializado());
        Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
        Por(e.TabelaEdicao, "CLIENTE", 1);
        Por(e.TabelaEdicao, "CODFIS", QString::fromLatin1(c.antes));
        db::Dataset &itens = *e.ItensDoDocumento();
        for (double valor : {100.0, 50.0}) {
            itens.append();
            Por(itens, "VALOR", valor);
            Por(itens, "QTDE", 2.0);
            Por(itens, "NUMREF", 1);
            Por(itens, "CST_IPI", QStringLiteral("50"));
            itens.post();
        }
        // a typed figure the recalculation puts right again
        itens.first();
        Por(itens, "ICM", 1.0);
        itens.post();
        e.TotalICMS = 0;
        Por(e.TabelaEdicao, "CODFIS", QString::fromLatin1(c.depois));
        ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
        double icms = 0;
        itens.first();
        for (int i = 0; i < 2; ++i, itens.next()) {
            EXPECT_EQ(itens.fieldByName(QStringLiteral("CST_IPI")).asString().trimmed(), QString::fromLatin1(c.cstIPI));
            const Item item = sf::ItemDaLinha(itens, true);
            Item calculado = item;
            Aplicar(calculado, CalcularImpostosItem(e.ContextoDosTributos(), e.CabecalhoDosTributos(), item, consultas));
            EXPECT_NEAR(item.ICM, calculado.ICM, 1e-9);
            EXPECT_GT(item.ICM, 1);
            icms += std::round(item.ICM * item.QTDE * 100) / 100;
        }
        EXPECT_NEAR(e.TotalICMS, icms, 1e-9);
        EXPECT_NEAR(e.TabelaEdicao.fieldByName(QStringLiteral("ICM")).asFloat(), icms, 1e-9);
    }
}

// The application "C" on a payable item forces its ICMS situation to "90"; on a sale only a
// return of kind 20 does.
TEST_F(ImpostosNoEditor, AAplicacaoDeConsumoDoItem)
{
    const struct {
        int tipo;
        const char *tabela, *pessoa, *codfis;
        qint64 numeroDaPessoa;
        const char *cst;
    } casos[] = {{7, "DOCPAG", "FORNECEDOR", "2102", 2, "90"}, {14, "DOCREC", "CLIENTE", "6102", 1, "00"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        TEdicaoDocFinanceiro e(nullptr, c.tipo, 1, QString::fromLatin1(c.tabela));
        ASSERT_FALSE(e.NaoInicializado());
        Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
        Por(e.TabelaEdicao, c.pessoa, c.numeroDaPessoa);
        Por(e.TabelaEdicao, "CODFIS", QString::fromLatin1(c.codfis));
        db::Dataset &itens = *e.ItensDoDocumento();
        itens.append();
        Por(itens, "VALOR", 100.0);
        Por(itens, "QTDE", 1.0);
        Por(itens, "NUMREF", 1);
        ASSERT_EQ(itens.fieldByName(QStringLiteral("CODICMS")).asString().trimmed(), QStringLiteral("00"));
        Por(itens, "Aplicação", QStringLiteral("C"));
        EXPECT_EQ(itens.fieldByName(QStringLiteral("CODICMS")).asString().trimmed(), QString::fromLatin1(c.cst));
    }
}

// Entering the CBS / IBS tab shows the IBS of the state and of the municipality together, and
// their deferrals, as money.
TEST_F(ImpostosNoEditor, AGuiaDoCBSIBSTotalizaOIBS)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    ASSERT_TRUE(e.edtValorTotalIBS && e.edtValorTotalDifIBS && e.edtcIndOp);
    e.Interativo = false;
    Por(e.TabelaEdicao, "vIBSUF", 1234.5);
    Por(e.TabelaEdicao, "vIBSMunicipio", 0.55);
    Por(e.TabelaEdicao, "vDifUF", 0.1);
    e.Interativo = true;
    ASSERT_TRUE(e.pgcInfo && e.tbsCBSIBS);
    ASSERT_GE(e.pgcInfo->indexOf(e.tbsCBSIBS), 0);
    e.pgcInfo->setCurrentWidget(e.tbsCBSIBS);
    EXPECT_EQ(e.edtValorTotalIBS->text(), QStringLiteral("1.235,05"));
    EXPECT_EQ(e.edtValorTotalDifIBS->text(), QStringLiteral("0,10"));
    auto *estado = e.findChild<QLineEdit *>(QStringLiteral("edtvIBSUF"));
    ASSERT_TRUE(estado);
    EXPECT_EQ(estado->text(), QStringLiteral("1.234,50"));
}

// Leaving the taxes' page of a complementary fiscal-only sale rebuilds its debit row from the
// header; the other rows stay.
TEST_F(ImpostosNoEditor, ANotaComplementarAoSairDosImpostos)
{
    Executar(QStringLiteral(
        "update FILIAL set ESTADO='MG', \"ObservaçãoFiscalDébitoSubApuração\"=10 where FILIAL='001'\n"
        "update REF set \"AlíquotaEfetivaICMSOpInterna\" = 12, \"AlíquotaEfetivaICMSOpInterestadual\" = 7 where Numref=1"));
    ModuloDados->Geral.execute(QStringLiteral("insert into CODFIS (CODFIS, DESCCOD, APLICACAO, DESTORIG) values ('5101', 'Venda', 'R', 'P')"));
    TEdicaoDocFinanceiro e(nullptr, 26, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    e.Interativo = false;
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(e.TabelaEdicao, "CODFIS", QStringLiteral("5101"));
    Por(e.TabelaEdicao, "NumrefNFComplementar", 1);
    Por(e.TabelaEdicao, "BASECALC", 200.0);
    Por(e.TabelaEdicao, "ALIQICMS", 18.0);
    Por(e.TabelaEdicao, "ICM", 36.0);
    e.Interativo = true;
    db::Dataset *obs = e.Conjunto(QStringLiteral("qryObservacaoFiscal"));
    ASSERT_TRUE(obs);
    if (!obs->isActive())
        obs->open();
    for (int codigo : {3, 10}) {
        obs->append();
        Por(*obs, "Observação", QString::number(codigo));
        Por(*obs, "ValorICMS", 1.0);
        obs->post();
    }
    ASSERT_TRUE(e.pgcFiscal && e.tbsICMS && e.tbsObservacoesFiscais);
    e.pgcFiscal->setCurrentWidget(e.tbsICMS);
    e.pgcFiscal->setCurrentWidget(e.tbsObservacoesFiscais);
    ASSERT_EQ(obs->recordCount(), 2);
    obs->first();
    EXPECT_EQ(obs->fieldByName(QStringLiteral("Observação")).asString().trimmed(), QStringLiteral("3"));
    obs->next();
    EXPECT_EQ(obs->fieldByName(QStringLiteral("Observação")).asString().trimmed(), QStringLiteral("10"));
    EXPECT_EQ(obs->fieldByName(QStringLiteral("CodAjuste")).asString().trimmed(), QStringLiteral("MG23000999"));
    EXPECT_DOUBLE_EQ(obs->fieldByName(QStringLiteral("BaseICMS")).asFloat(), 200);
    EXPECT_DOUBLE_EQ(obs->fieldByName(QStringLiteral("ValorICMS")).asFloat(), 36);
}

// The header's freight: on goods of 1,100.00 with an IPI of 100.00, a freight of 200.00 bears
// 20.00 of IPI, written before the document's value; an IPI on expenses that do not exist is
// refused; "%" in the freight's edit takes the typed number as a percentage of the goods.
TEST_F(ImpostosNoEditor, AsDespesasDoCabecalho)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    ASSERT_TRUE(e.CalculaIPI);
    e.Interativo = false;
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(e.TabelaEdicao, "CLIENTE", 1);
    Por(e.TabelaEdicao, "TOTITENS", 1100.0);
    e.Interativo = true;
    e.TotalIPI = 100;
    QStringList escritas;
    for (const char *coluna : {"IPIDESPINC", "VALORLCTO"})
        // the validation comes as the value is stored, before the handlers that follow it
        e.TabelaEdicao.fieldByName(QString::fromLatin1(coluna)).onValidate.chain([&escritas](db::Field &f) { escritas << f.fieldName(); });
    Por(e.TabelaEdicao, "FRETE", 200.0);
    EXPECT_DOUBLE_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("IPIDESPINC")).asFloat(), 20);
    ASSERT_FALSE(escritas.isEmpty());
    EXPECT_EQ(escritas.first(), QStringLiteral("IPIDESPINC"));
    EXPECT_EQ(escritas.last(), QStringLiteral("VALORLCTO"));
    EXPECT_DOUBLE_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 1100 + 200 + 20);

    Por(e.TabelaEdicao, "FRETE", 0.0);
    e.Interativo = false;
    e.TabelaEdicao.fieldByName(QStringLiteral("IPIDESPINC")).clear();
    e.Interativo = true;
    const qsizetype antes = presenter.texts().size();
    Por(e.TabelaEdicao, "IPIDESPINC", 50.0);
    EXPECT_EQ(presenter.texts().mid(antes),
              QStringList{QStringLiteral("O IPI das despesas inclusas não pode ser preenchido quando o valor das despesas é igual a zero")});
    EXPECT_TRUE(e.TabelaEdicao.fieldByName(QStringLiteral("IPIDESPINC")).isNull());

    e.Interativo = false;
    Por(e.TabelaEdicao, "TOTITENS", 2345.67);
    e.Interativo = true;
    auto *frete = e.findChild<QLineEdit *>(QStringLiteral("edtFrete"));
    ASSERT_TRUE(frete);
    frete->setText(QStringLiteral("10"));
    QKeyEvent porcento(QEvent::KeyPress, Qt::Key_Percent, Qt::NoModifier, QStringLiteral("%"));
    QApplication::sendEvent(frete, &porcento);
    EXPECT_DOUBLE_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("FRETE")).asFloat(), 234.57);
}

// The DIFAL payable of an interstate sale to a final consumer follows the items: brought up to
// date it takes their DIFAL, the sale's date and the company's category; a value typed over it is
// put back with a warning; clearing it asks, No putting the value back, Yes dropping its date and
// category.
TEST_F(ImpostosNoEditor, ADespesaDoDIFALSegueOsItens)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CatDIFAL", "3.1.01"));
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(e.TabelaEdicao, "CLIENTE", 1);
    Por(e.TabelaEdicao, "indFinal", QStringLiteral("1"));
    Por(e.TabelaEdicao, "CODFIS", QStringLiteral("6102"));
    Por(e.TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    ASSERT_TRUE(e.TemDIFAL(true));
    db::Dataset &itens = *e.ItensDoDocumento();
    e.Interativo = false;
    itens.append();
    Por(itens, "QTDE", 2.0);
    Por(itens, "ICMSUFDest", 1.25);
    Por(itens, "ICMSFCPUFDest", 0.2);
    itens.post();
    e.Interativo = true;
    db::Dataset *difal = e.Conjunto(QStringLiteral("qryDIFAL"));
    db::Dataset *categoria = e.Conjunto(QStringLiteral("qryDIFALev"));
    ASSERT_TRUE(difal && categoria);
    e.AtualizarValorDIFAL();
    ASSERT_TRUE(difal->isActive());
    EXPECT_DOUBLE_EQ(difal->fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 2.90);
    EXPECT_EQ(difal->fieldByName(QStringLiteral("DATAVENC")).asDateTime().date(), QDate(2026, 5, 10));
    ASSERT_TRUE(categoria->isActive());
    EXPECT_EQ(categoria->fieldByName(QStringLiteral("CONTAEV")).asString().trimmed(), QStringLiteral("3.1.01"));

    qsizetype antes = presenter.texts().size();
    Por(*difal, "VALORLCTO", 3.0);
    EXPECT_EQ(presenter.texts().mid(antes), QStringList{QStringLiteral("O valor do DIFAL é calculado em função dos itens e não pode ser alterado")});
    EXPECT_DOUBLE_EQ(difal->fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 2.90);

    const QString pergunta = QStringLiteral("Ao zerar o valor, não será gerada a despesa referente ao DIFAL. Você confirma a exclusão desta despesa?");
    antes = presenter.texts().size();
    presenter.answers << ui::ModalResult::No;
    Por(*difal, "VALORLCTO", QVariant());
    EXPECT_EQ(presenter.texts().mid(antes), QStringList{pergunta});
    EXPECT_DOUBLE_EQ(difal->fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 2.90);
    presenter.answers << ui::ModalResult::Yes;
    Por(*difal, "VALORLCTO", QVariant());
    EXPECT_TRUE(presenter.answers.isEmpty());
    EXPECT_TRUE(difal->fieldByName(QStringLiteral("VALORLCTO")).isNull());
    EXPECT_TRUE(difal->fieldByName(QStringLiteral("DATAVENC")).isNull());
    EXPECT_EQ(categoria->recordCount(), 0);
}

} // namespace impostosnoeditor_teste
