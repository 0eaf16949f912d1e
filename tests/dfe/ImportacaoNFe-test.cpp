// The desk's rule as tables (the state of a row to its commands, import area and colours), and
// the import of a signed procNFe as a stock entry on a real company: the supplier not yet
// registered registered first, each code linked through the link dialog (one left out), the
// editor saved, and the payable, its items, instalments, stored XML and links equal to a table;
// the same note again, a note of another branch, a changed byte and an editor closed without
// saving store nothing.
#include "AutoridadeDFe.h"
#include "CM/fornecedores/VinculoProdutoFornecedor.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Segredos.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/impostos/LinhasDosTributos.h"
#include "dfe/balcao/EstadosDoDFe.h"
#include "dfe/balcao/ImportaXMLNFe.h"
#include "dfe/importacao/ImportacaoNFe.h"
#include "nfe/servico/CertificadoNFe.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include "support/ModuloConectado.h"
#include "support/ValoresGravados.h"

namespace {

using namespace testdfe;

TEST(EstadosDoDFe, CadaLinhaLigaSeusComandos)
{
    struct Caso {
        dfe::LinhaDoDFe linha;
        const char *ligados; // Ciência, Desconhecimento, Checar, Buscar NFe, Salvar, Importar
        bool area;
        const char *legenda; // the legend row whose colours the row takes
    };
    const auto l = [](qint64 nsu, const char *status, const char *ciencia, const char *confirmada, bool xml, qint64 numint) {
        return dfe::LinhaDoDFe{true, nsu, QString::fromLatin1(status), QString::fromLatin1(ciencia), QString::fromLatin1(confirmada), xml, numint};
    };
    const Caso casos[] = {
        {dfe::LinhaDoDFe{}, "000000", false, "Pendente"},
        {l(5, "C", "S", "S", true, 0), "000000", false, "Cancelada / Denegada"},
        {l(5, "D", "", "", false, 0), "000000", false, "Cancelada / Denegada"},
        {l(5, "A", "S", "S", true, 900), "000010", false, "Nota lançada"},
        {l(5, "", "S", "S", true, 0), "000011", true, "Ciência confirmada"},
        {l(5, "A", "", "D", false, 0), "000000", false, "Não reconhecida"},
        {l(5, "A", "S", "S", false, 0), "000100", false, "Ciência confirmada"},
        {l(5, "A", "S", "N", false, 0), "001000", false, "Ciência enviada"},
        {l(0, "A", "N", "N", false, 0), "000000", false, "Pendente"},
        {l(5, "A", "N", "N", false, 0), "110000", false, "Pendente"},
    };
    for (const Caso &c : casos) {
        const dfe::EstadoDosBotoes e = dfe::BotoesDaLinha(c.linha);
        QString ligados;
        for (int i = 0; i < 6; ++i)
            ligados += e.Ligados[i] ? u'1' : u'0';
        EXPECT_EQ(ligados.toStdString(), c.ligados) << c.legenda;
        EXPECT_EQ(e.AreaDeImportacao, c.area) << c.legenda;
        EXPECT_TRUE(e.Ligado(dfe::AcaoDoDFe::BuscarNovos) && e.Ligado(dfe::AcaoDoDFe::Pesquisar));
        const dfe::CoresDaLinha cores = dfe::CoresDe(c.linha);
        bool achou = false;
        for (const dfe::ItemDaLegenda &i : dfe::LegendaDasCores())
            if (QString::fromUtf8(i.Legenda) == QString::fromUtf8(c.legenda)) {
                achou = true;
                EXPECT_EQ(cores.Fundo, i.Fundo) << c.legenda;
                EXPECT_EQ(cores.Texto, i.Texto) << c.legenda;
            }
        EXPECT_TRUE(achou) << c.legenda;
    }
    // the stored colours as the platform reads them: blue, green, red from the low byte up
    EXPECT_EQ(dfe::LegendaDasCores()[1].Fundo, QColor(179306495 & 0xff, (179306495 >> 8) & 0xff, (179306495 >> 16) & 0xff));
    EXPECT_EQ(dfe::LegendaDasCores()[2].Fundo, QColor(11393784 & 0xff, (11393784 >> 8) & 0xff, (11393784 >> 16) & 0xff));
}

TEST(TiposDaImportacao, QuatroTiposENumerosDasParcelas)
{
    struct Tipo {
        const char *item;
        int tipo;
        const char *documento, *sufixo;
        bool itens, parcelas;
    };
    const Tipo tipos[] = {
        {"Entrada", 7, "Nota de estoque", " - Entrada", true, true},
        {"Contas a Pagar", 0, "Conta a pagar/receber", " - Contas a Pagar", false, true},
        {"Simples Remessa", 28, "Nota de estoque", " - Simples Remessa", true, false},
        {"Simples Faturamento", 30, "Nota de estoque", " - Simples Faturamento", true, true},
    };
    ASSERT_EQ(dfe::TiposDaImportacao().size(), std::size(tipos));
    for (std::size_t i = 0; i < std::size(tipos); ++i) {
        const auto &t = dfe::TiposDaImportacao()[i];
        EXPECT_EQ(std::string(t.Item), tipos[i].item);
        EXPECT_EQ(t.Tipo, tipos[i].tipo);
        EXPECT_EQ(std::string(t.TipoDocumento), tipos[i].documento);
        EXPECT_EQ(std::string(t.Sufixo), tipos[i].sufixo);
        EXPECT_EQ(t.CopiaItens, tipos[i].itens);
        EXPECT_EQ(t.TrocaParcelas, tipos[i].parcelas);
    }
    EXPECT_EQ(dfe::AplicacoesDaImportacao().size(), 4u);
    for (const auto &[nDup, numero] : {std::pair{"001", ""}, {"1234/2", "1234"}, {"1.5/2", "1,5"}, {"/3", ""}})
        EXPECT_EQ(dfe::NumeroDaParcela(QString::fromLatin1(nDup)).toStdString(), numero) << nDup;
}

// The columns of the stored rows the database hands out or stamps with the hour.
const QStringList kColunasDaBase{QStringLiteral("NUMINT"), QStringLiteral("ID_ITEM"), QStringLiteral("DATENT")};

class ImportacaoNFe : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO, RaizCNPJ, ESTAB, AmbienteNFe20) values ('01', 'Matriz', 'MG', '12345678', '000191', '2')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
                 "insert into DOCUMENT (CODDOC, DESCDOC, TIPO, MODFISCAL) values ('NFE', 'Nota fiscal eletrônica', 'Nota de estoque', '55')",
                 "insert into REF (Numref, Ident, Unidade, CodICMS) values (1, 'Filtro', 'UN', '00'), (2, 'Bomba', 'UN', '10'), "
                 "(3, 'Válvula', 'UN', '20'), (4, 'Junta', 'UN', '60'), (5, 'Correia', 'UN', '70')",
             })
            Executar(QString::fromUtf8(sql));
    }
    static void Executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
    static QStringList Linhas(const QString &sql)
    {
        db::Dataset d(QStringLiteral("linhas"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        QStringList r;
        for (; !d.eof(); d.next()) {
            QStringList c;
            for (int i = 0; i < d.fieldCount(); ++i)
                c << d.field(i).value().toString().trimmed();
            r << c.join(u' ');
        }
        return r;
    }
    // The rows of an open dataset, by its columns.
    static QStringList Linhas(db::Dataset &d, std::initializer_list<const char *> colunas)
    {
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList c;
            for (const char *coluna : colunas)
                c << d.fieldByName(QString::fromUtf8(coluna)).value().toString().trimmed();
            r << c.join(u' ');
        }
        return r;
    }
    static dfe::PedidoDaImportacao Pedido(const QByteArray &xml, int numero = 4321)
    {
        dfe::PedidoDaImportacao p;
        p.Filial = dfe::LerFilialDFe(ModuloDados->Empresa, QStringLiteral("01"));
        p.Local = QStringLiteral("001");
        p.Chave = Chave(kFornecedor, numero);
        p.Tipo = dfe::TipoDaImportacaoDe(0);
        p.Aplicacao = QStringLiteral("Revenda");
        p.Xml = xml;
        return p;
    }
    // What the operator completes: the document's whole value on one category and cost centre.
    static void Classificar(TEdicaoDocFinanceiro &e)
    {
        db::Dataset *ev = e.Conjunto(QStringLiteral("qryDocpagev"));
        ASSERT_NE(ev, nullptr);
        ev->append();
        ev->fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("2.01"));
        ev->fieldByName(QStringLiteral("VALOR")).setValue(e.TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).value());
        ev->post();
        db::Dataset *cc = e.Conjunto(QStringLiteral("qryDocpagcc"));
        ASSERT_NE(cc, nullptr);
        cc->append();
        cc->fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("2.01"));
        cc->fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("CC1"));
        cc->fieldByName(QStringLiteral("VALOR")).setValue(e.TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).value());
        cc->post();
    }
    // Each code linked to the product of its number, as the link dialog would.
    static qint64 VincularPeloNumero(qint64 fornecedor, const dfe::ItemLido &item)
    {
        const int n = item.Codigo.mid(1).toInt();
        ModuloDados->Empresa.execute(QStringLiteral("insert into REFFOR (NUMREF, FORNECEDOR, CODREF, SITUACAO) values (%1, %2, '%3', 'A')")
                                         .arg(n)
                                         .arg(fornecedor)
                                         .arg(item.Codigo));
        return n;
    }
    // The note's supplier registered and each of its five codes linked to the product of its number.
    static qint64 FornecedorComVinculos()
    {
        return dfe::LerXML(ModuloDados->Empresa, Pedido(NFeAssinada()), [] { return true; }, VincularPeloNumero).Fornecedor;
    }
    QString titulo;
};

TEST_F(ImportacaoNFe, EntradaComFornecedorNovoItensParcelasEXML)
{
    // P1, P2, P3 and P5 are linked to products 1, 2, 3 and 5 once the supplier exists, P4 left
    // out by the first reading; the import asks P4's link and the operator gives product 4
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    int perguntasDoVinculo = 0;
    QString mensagem = QStringLiteral("não gravou");
    QStringList itensNoEditor;
    ui::ScopedModalRunner operador([&](QWidget *janela) {
        if (auto *v = qobject_cast<TVinculoProdutoFornecedor *>(janela)) {
            ++perguntasDoVinculo;
            // the note's description shown beside the supplier's code
            EXPECT_EQ(v->edtCodref->text(), QStringLiteral("P4"));
            EXPECT_EQ(v->edtDescricao->text(), QStringLiteral("Peça & 4"));
            // the operator links product 4
            v->edtNumref->DataSource()->dataset()->fieldByName(QStringLiteral("NUMREF")).setValue(4);
            return int(QDialog::Accepted);
        }
        if (auto *e = qobject_cast<TEdicaoDocFinanceiro *>(janela)) {
            titulo = e->windowTitle();
            // the order's check, off while the items went in, is back for the operator
            EXPECT_TRUE(bool(e->Manipuladores.qryDocpagitPEDIDOValidate));
            Classificar(*e);
            itensNoEditor = Linhas(*e->ItensDoDocumento(), {"NUMREF", "Aplicação", "CODICMS", "QTDE", "VALOR", "DescontoItem", "IPI", "ICMSSTINC"});
            e->GravarRegistro(false, mensagem, nullptr, true);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    const QByteArray xml = NFeAssinada();
    // the supplier is registered before any link is looked up: its links are written for it
    const auto vincular = [](qint64 fornecedor, const dfe::ItemLido &item) -> qint64 {
        const int n = item.Codigo.mid(1).toInt();
        if (n == 4)
            return 0;
        ModuloDados->Empresa.execute(
            QStringLiteral("insert into REFFOR (NUMREF, FORNECEDOR, CODREF, SITUACAO) values (%1, %2, '%3', 'A')").arg(n).arg(fornecedor).arg(item.Codigo));
        return n;
    };
    const dfe::DadosDaImportacao dados =
        dfe::LerXML(ModuloDados->Empresa, Pedido(xml), [] { return true; }, vincular);
    const qint64 fornecedor = dados.Fornecedor;
    ASSERT_GT(fornecedor, 0);
    EXPECT_EQ(Linhas(QStringLiteral("select c.CGCCPF, c.NOMECAD, c.CIDADE, c.ESTADO, c.PAIS, k.Classe, f.CONTICMS from CADASTRO c "
                                    "join CLASSCAD k on k.NUMCAD = c.NUMCAD join FORNEC f on f.FORNECEDOR = c.NUMCAD where c.NUMCAD = %1")
                         .arg(fornecedor)),
              QStringList{QStringLiteral("11222333000181 Fornecedor & Filhos Ltda Belo Horizonte MG Brasil Fornecedor S")});
    ASSERT_EQ(dados.Itens.size(), 4u) << "P4 left out";
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from REFFOR where FORNECEDOR = 0")).toInt(), 0);

    EXPECT_EQ(perguntasDoVinculo, 0);

    // the whole import, the links found this time; P4 (ICMS 60, its ST already withheld) asked
    // and given product 4
    const dfe::ResultadoDaImportacao r = dfe::ImportarNFe(nullptr, Pedido(xml));
    EXPECT_EQ(mensagem, QString());
    EXPECT_EQ(titulo, QString::fromUtf8("Importação de nota fiscal eletrônica - Entrada"));
    EXPECT_EQ(perguntasDoVinculo, 1) << "only P4, still without a link";
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from REFFOR where NUMREF = 4 and CODREF = 'P4' and FORNECEDOR = %1").arg(fornecedor)).toInt(), 1)
        << "the link made stays";
    ASSERT_GT(r.Numint, 0) << r.Mensagens.join(u'\n').toStdString();
    const QString chave = Chave(kFornecedor, 4321);
    EXPECT_EQ(Linhas(QStringLiteral("select FORNECEDOR, ChaveNFE, CODDOC, NUMDOC, SERDOC, LOCAL, FRETE, SEGURO, ICMSSTINC from DOCPAG where NUMINT = %1")
                         .arg(r.Numint)),
              QStringList{QStringLiteral("%1 %2 NFE 4321 1 001 15 7.5 12.6").arg(fornecedor).arg(chave)});
    // the items as the import put them in the editor: per unit, the ST of whichever group has it,
    // the IPI and the discount (the line's 2 over its quantity 2)
    EXPECT_EQ(itensNoEditor, (QStringList{QStringLiteral("1 R 00 2 50 1 2.5 0"), QStringLiteral("2 R 10 2 50 1 2.5 2.7"),
                                          QStringLiteral("3 R 20 2 50 1 2.5 0"), QStringLiteral("4 R 60 2 50 1 2.5 0"),
                                          QStringLiteral("5 R 70 2 50 1 2.5 3.6")}));
    EXPECT_EQ(Linhas(QStringLiteral("select NUMREF, QTDE, VALOR from DOCPAGIT where NUMINT = %1 order by NUMREF").arg(r.Numint)),
              (QStringList{QStringLiteral("1 2 50"), QStringLiteral("2 2 50"), QStringLiteral("3 2 50"), QStringLiteral("4 2 50"), QStringLiteral("5 2 50")}));
    // every value the editor's tax rules stored on the items and their totals on the header, one
    // table for both engines: the items' CBS and IBS per unit keep their six places on each
    testsupport::CompararComOEsperado(
        testsupport::ValoresGravados(ModuloDados->Empresa, QStringLiteral("select * from DOCPAGIT where NUMINT = %1 order by NUMREF").arg(r.Numint),
                                     kColunasDaBase)
            + testsupport::ValoresGravados(ModuloDados->Empresa, QStringLiteral("select * from DOCPAG where NUMINT = %1").arg(r.Numint),
                                           kColunasDaBase),
        QStringLiteral("dfe/golden/ValoresDaNotaImportada.txt"));
    // and the header's CBS and IBS are what the stored items add up to, each item to the cent
    {
        const std::pair<const char *, const char *> colunas[] = {{"vBCIBSCBS", "vBCIBSCBS"},   {"ValorCBS", "vCBS"},
                                                                 {"vDifCBS", "vDifCBS"},       {"ValorIBS_UF", "vIBSUF"},
                                                                 {"vDifIBS_UF", "vDifUF"},     {"ValorIBS_Municipio", "vIBSMunicipio"},
                                                                 {"vDifIBS_Municipio", "vDifMunicipio"}};
        db::Dataset itens(QStringLiteral("itens"));
        itens.setConnection(&ModuloDados->Empresa);
        itens.setLockType(db::LockType::ReadOnly);
        itens.setSql(QStringLiteral("select * from DOCPAGIT where NUMINT = %1").arg(r.Numint));
        itens.open();
        for (const auto &[item, cabecalho] : colunas) {
            double soma = 0;
            for (itens.first(); !itens.eof(); itens.next())
                soma += Arredondar(itens.fieldByName(QStringLiteral("QTDE")).asFloat() * itens.fieldByName(QString::fromLatin1(item)).asFloat());
            EXPECT_NEAR(Valor(QStringLiteral("select %1 from DOCPAG where NUMINT = %2").arg(QString::fromLatin1(cabecalho)).arg(r.Numint)).toDouble(),
                        Arredondar(soma), 1e-9)
                << cabecalho;
        }
    }
    // the instalments after the first as the note has them; the first is what remains
    EXPECT_EQ(Linhas(QStringLiteral("select DATAVENC, VALOR, SITPGTO from DOCPAGVC where NUMINT = %1 order by DATAVENC").arg(r.Numint)).size(), 2);
    EXPECT_NEAR(Valor(QStringLiteral("select VALOR + (select sum(VALOR) from DOCPAGVC where NUMINT = %1) - VALORLCTO from DOCPAG where NUMINT = %1")
                          .arg(r.Numint))
                    .toDouble(),
                0, 0.005);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGVC where NUMINT = %1 and SITPGTO = 'P'").arg(r.Numint)).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocXML d join DOCPAG p on p.ID_DocXML = d.ID_DocXML where p.NUMINT = %1 and d.ChaveNFe = '%2'")
                        .arg(r.Numint)
                        .arg(chave))
                  .toInt(),
              1);
    // the note's own bytes, and when it was stored
    EXPECT_EQ(Valor(QStringLiteral("select Imagem from DocXML where ChaveNFe = '%1'").arg(chave)).toByteArray(), xml);
    EXPECT_TRUE(Valor(QStringLiteral("select Data from DocXML where ChaveNFe = '%1'").arg(chave)).toDateTime().isValid());

    // the same note again is refused before anything is asked or written
    perguntasDoVinculo = 0;
    try {
        dfe::ImportarNFe(nullptr, Pedido(xml));
        ADD_FAILURE() << "imported twice";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("A NF-e %1 já foi importada no documento %2").arg(chave).arg(r.Numint));
    }
    EXPECT_EQ(perguntasDoVinculo, 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocXML")).toInt(), 1);
}

TEST_F(ImportacaoNFe, RecusasENotaNaoGravadaNaoDeixamNada)
{
    QString mensagem;
    bool fechou = false;
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    ui::ScopedModalRunner operador([&](QWidget *janela) {
        if (qobject_cast<TEdicaoDocFinanceiro *>(janela))
            fechou = true;
        return int(QDialog::Rejected);
    });
    const auto recusa = [](const dfe::PedidoDaImportacao &p) {
        try {
            dfe::ImportarNFe(nullptr, p);
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return QString();
    };
    // another branch's note, a changed byte, no place
    EXPECT_EQ(recusa(Pedido(NFeAssinada(4321, "99888777000166"))), QStringLiteral("A nota não foi emitida para a filial selecionada."));
    QByteArray mudada = NFeAssinada();
    mudada.replace("<vNF>550.10</vNF>", "<vNF>550.11</vNF>");
    EXPECT_TRUE(recusa(Pedido(mudada)).startsWith(QString::fromUtf8(dfe::kXmlMalFormado)));
    // signed but out of the layout: the process, and the note alone against the note's schema
    const QByteArray semCNF = NFeAssinada(4321, "12345678000191", [](QByteArray &x) { x.replace("<cNF>10004321</cNF>", ""); });
    EXPECT_TRUE(recusa(Pedido(semCNF)).startsWith(QString::fromUtf8(dfe::kXmlMalFormado) + QStringLiteral("\nO XML não é válido em procNFe_v4.00.xsd: ")))
        << recusa(Pedido(semCNF)).toStdString();
    const qsizetype de = semCNF.indexOf("<NFe "), ate = semCNF.indexOf("</NFe>") + 6;
    EXPECT_TRUE(recusa(Pedido(semCNF.mid(de, ate - de))).startsWith(QString::fromUtf8(dfe::kXmlMalFormado) + QStringLiteral("\nO XML não é válido em nfe_v4.00.xsd: ")));
    auto semLocal = Pedido(NFeAssinada());
    semLocal.Local.clear();
    EXPECT_EQ(recusa(semLocal), QString::fromUtf8("É preciso informar o local."));
    EXPECT_FALSE(fechou);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CADASTRO where CGCCPF = '%1'").arg(kFornecedor)).toInt(), 0)
        << "nothing registered for a refused note";

    // "Contas a Pagar": no items, no links; the editor closed without saving keeps no XML
    auto contas = Pedido(NFeAssinada());
    contas.Tipo = dfe::TipoDaImportacaoDe(1);
    const auto r = dfe::ImportarNFe(nullptr, contas);
    EXPECT_TRUE(fechou);
    EXPECT_EQ(r.Numint, 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocXML")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from REFFOR")).toInt(), 0);
}

// A note lacking an element the import reads, or naming its issuer or recipient by CPF, stops
// before anything is asked, registered or stored; the refusal names what is missing.
TEST_F(ImportacaoNFe, ElementosFaltandoRecusadosSemGravarNada)
{
    int perguntas = 0, janelas = 0;
    presenter.responder = [&](const ui::Message &) -> std::optional<ui::ModalResult> {
        ++perguntas;
        return ui::ModalResult::Yes;
    };
    ui::ScopedModalRunner operador([&](QWidget *) {
        ++janelas;
        return int(QDialog::Rejected);
    });
    struct Caso {
        const char *de, *para; // the first occurrence replaced
        const char *falta;
    };
    const Caso casos[] = {
        {"<nNF>4321</nNF>", "", "ide/nNF"},
        {"<serie>1</serie>", "", "ide/serie"},
        {"<mod>55</mod>", "", "ide/mod"},
        {"<dhEmi>2026-03-04T08:00:00-03:00</dhEmi>", "", "ide/dhEmi"},
        {"<vNF>550.10</vNF>", "", "total/ICMSTot/vNF"},
        {"<vST>12.60</vST>", "", "total/ICMSTot/vST"},
        {"<total><ICMSTot>", "<total><ICMSTotX>", "total/ICMSTot/vNF, total/ICMSTot/vST"},
        {"<CNPJ>11222333000181</CNPJ>", "<CPF>12345678909</CPF>", "emit/CNPJ (CPF)"},
        {"<CNPJ>11222333000181</CNPJ>", "", "emit/CNPJ"},
        {"<dest><CNPJ>12345678000191</CNPJ>", "<dest><CPF>12345678909</CPF>", "dest/CNPJ (CPF)"},
        {"<cProd>P2</cProd>", "", "det[2]/prod/cProd"},
        {"<xProd>Peça &amp; 3</xProd>", "", "det[3]/prod/xProd"},
        {"<qCom>2.0000</qCom>", "", "det[1]/prod/qCom"},
        {"<vUnCom>50.0000000000</vUnCom>", "", "det[1]/prod/vUnCom"},
        {"<det nItem=\"4\"><prod>", "<det nItem=\"4\"><produto>", "det[4]/prod"},
        {"<imposto>", "<tributos>", "det[1]/imposto"},
    };
    for (const Caso &c : casos) {
        const QByteArray xml = NFeAssinada(4321, "12345678000191", [&c](QByteArray &nfe) {
            const qsizetype em = nfe.indexOf(c.de);
            ASSERT_GE(em, 0) << c.de;
            nfe.replace(em, qsizetype(qstrlen(c.de)), c.para);
            if (QByteArray(c.de).startsWith("<total>"))
                nfe.replace("</ICMSTot></total>", "</ICMSTotX></total>");
            if (QByteArray(c.de).startsWith("<det "))
                nfe.replace(nfe.indexOf("</prod>", em), 7, "</produto>");
            if (QByteArray(c.de) == "<imposto>")
                nfe.replace(nfe.indexOf("</imposto>", em), 10, "</tributos>");
        });
        QString recusa;
        try {
            dfe::ImportarNFe(nullptr, Pedido(xml));
        } catch (const EErro &e) {
            recusa = e.Mensagem();
        }
        EXPECT_TRUE(recusa.startsWith(QString::fromUtf8(dfe::kXmlMalFormado))) << c.falta << ": " << recusa.toStdString();
        EXPECT_TRUE(recusa.endsWith(QString::fromUtf8("\nFaltam no XML: %1.").arg(QString::fromUtf8(c.falta)))) << recusa.toStdString();
    }
    EXPECT_EQ(perguntas, 0) << "the supplier's registration is not even asked";
    EXPECT_EQ(janelas, 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CADASTRO where CGCCPF = '%1'").arg(kFornecedor)).toInt(), 0);
    for (const char *tabela : {"DOCPAG", "DocXML", "REFFOR"})
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt(), 0) << tabela;
    // the whole note still goes through the same reader
    EXPECT_TRUE(dfe::LerNFe(NFeAssinada()).Nota.Faltando.isEmpty());
}

// With the installation's option 37 an item not for industrialisation takes CST_IPI "03";
// one for industrialisation keeps the editor's.
TEST_F(ImportacaoNFe, CstDoIpiPelaAplicacao)
{
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    DefinirPersonalizacaoCliente(37, true);
    struct Desliga {
        ~Desliga() { DefinirPersonalizacaoCliente(37, false); }
    } desliga;
    for (const auto &[aplicacao, cst] : {std::pair{"Revenda", "03"}, {"Industrialização", "-"}}) {
        QStringList csts;
        ui::ScopedModalRunner operador([&](QWidget *janela) -> int {
            auto *e = qobject_cast<TEdicaoDocFinanceiro *>(janela);
            if (db::Dataset *d = e ? e->ItensDoDocumento() : nullptr)
                for (d->first(); !d->eof(); d->next()) {
                    const QString c = d->fieldByName(QStringLiteral("CST_IPI")).asString().trimmed();
                    if (!csts.contains(c.isEmpty() ? QStringLiteral("-") : c))
                        csts << (c.isEmpty() ? QStringLiteral("-") : c);
                }
            return int(QDialog::Rejected);
        });
        auto p = Pedido(NFeAssinada());
        p.Aplicacao = QString::fromUtf8(aplicacao);
        ModuloDados->Empresa.execute(QStringLiteral("delete from REFFOR"));
        const dfe::DadosDaImportacao dados = dfe::LerXML(ModuloDados->Empresa, p, [] { return true; }, {});
        ModuloDados->Empresa.execute(QStringLiteral("insert into REFFOR (NUMREF, FORNECEDOR, CODREF, SITUACAO) values (1, %1, 'P1', 'A')").arg(dados.Fornecedor));
        dfe::ImportarNFe(nullptr, p);
        if (QByteArray(cst) == "03")
            EXPECT_EQ(csts, QStringList{QStringLiteral("03")}) << aplicacao;
        else
            EXPECT_FALSE(csts.contains(QStringLiteral("03"))) << aplicacao;
    }
}

// The items the import fills leave out the tax routines' writes that change nothing: every
// stored value of the document, its items and their taxes, instalments, category and cost-centre
// lines and stored XML is what the road that makes every write as typed stores, for each
// application.
TEST_F(ImportacaoNFe, ItensSemAsEscritasIguaisGravamOMesmo)
{
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    QString mensagem;
    ui::ScopedModalRunner operador([&](QWidget *janela) -> int {
        if (auto *e = qobject_cast<TEdicaoDocFinanceiro *>(janela)) {
            Classificar(*e);
            e->GravarRegistro(false, mensagem, nullptr, true);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    const auto gravado = [] {
        QByteArray texto;
        for (const char *tabela : {"DOCPAG", "DOCPAGIT", "DOCPAGVC", "DOCPAGEV", "DOCPAGCC", "DocXML"}) {
            const QString sql = QByteArray(tabela) == "DocXML" ? QStringLiteral("select t.* from DocXML t")
                                                                : QStringLiteral("select t.* from %1 t").arg(QString::fromLatin1(tabela));
            db::Dataset d(QStringLiteral("colunas"));
            d.setConnection(&ModuloDados->Empresa);
            d.setLockType(db::LockType::ReadOnly);
            d.setSql(sql);
            d.open();
            // the keys the database hands out and the hour's stamps
            QStringList fora{QStringLiteral("DATENT")};
            if (QByteArray(tabela) == "DocXML")
                fora << QStringLiteral("Data");
            // the category and cost-centre lines name their document by its key
            if (QByteArray(tabela) == "DOCPAGEV" || QByteArray(tabela) == "DOCPAGCC")
                fora << QStringLiteral("NUMDOC");
            for (int i = 0; i < d.fieldCount(); ++i) {
                const QString nome = d.field(i).fieldName();
                if (nome.compare(QStringLiteral("NUMINT"), Qt::CaseInsensitive) == 0 || nome.compare(QStringLiteral("Id"), Qt::CaseInsensitive) == 0
                    || nome.startsWith(QStringLiteral("ID_"), Qt::CaseInsensitive) || d.field(i).dataType() == db::FieldType::Blob
                    || d.field(i).dataType() == db::FieldType::Memo || d.field(i).dataType() == db::FieldType::WideMemo)
                    fora << nome;
            }
            // the rows in the order of their values
            QList<QByteArray> linhas = testsupport::ValoresGravados(ModuloDados->Empresa, sql, fora).split('\n');
            std::sort(linhas.begin(), linhas.end());
            texto += QByteArray(tabela) + linhas.join('\n') + '\n';
        }
        return texto;
    };
    const QByteArray xml = NFeAssinada();
    for (const char *aplicacao : {"Revenda", "Industrialização", "Consumo", "Ativo Imobilizado"}) {
        for (const char *tabela : {"DOCPAGCC", "DOCPAGEV", "DOCPAGVC", "DOCPAGIT", "DOCPAG", "DocXML", "REFFOR"})
            Executar(QStringLiteral("delete from %1").arg(QString::fromLatin1(tabela)));
        auto p = Pedido(xml);
        p.Aplicacao = QString::fromUtf8(aplicacao);
        // every code linked: nothing is asked
        dfe::LerXML(ModuloDados->Empresa, p, [] { return true; }, VincularPeloNumero);
        QByteArray comoDigitado;
        {
            const sf::TodasAsEscritasFeitas todas;
            ASSERT_GT(dfe::ImportarNFe(nullptr, p).Numint, 0) << aplicacao;
            ASSERT_EQ(mensagem, QString()) << aplicacao;
            comoDigitado = gravado();
        }
        ASSERT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGIT")).toInt(), 5) << aplicacao;
        for (const char *tabela : {"DOCPAGCC", "DOCPAGEV", "DOCPAGVC", "DOCPAGIT", "DOCPAG", "DocXML"})
            Executar(QStringLiteral("delete from %1").arg(QString::fromLatin1(tabela)));
        ASSERT_GT(dfe::ImportarNFe(nullptr, p).Numint, 0) << aplicacao;
        ASSERT_EQ(mensagem, QString()) << aplicacao;
        EXPECT_EQ(gravado().toStdString(), comoDigitado.toStdString()) << aplicacao;
    }
}

// A failure while the editor holds the filled document (here raised from the editor itself)
// leaves no document and no stored XML: the XML was written in the import's transaction.
TEST_F(ImportacaoNFe, FalhaNoEditorNaoDeixaDocumentoNemXML)
{
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    int xmlNoEditor = -1;
    ui::ScopedModalRunner operador([&](QWidget *janela) -> int {
        if (qobject_cast<TEdicaoDocFinanceiro *>(janela)) {
            xmlNoEditor = Valor(QStringLiteral("select count(*) from DocXML")).toInt();
            throw EErro(QStringLiteral("falha nas parcelas"));
        }
        return int(QDialog::Rejected);
    });
    auto contas = Pedido(NFeAssinada());
    contas.Tipo = dfe::TipoDaImportacaoDe(1);
    EXPECT_THROW(dfe::ImportarNFe(nullptr, contas), EErro);
    EXPECT_EQ(xmlNoEditor, 1) << "stored before the save, inside its transaction";
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocXML")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG")).toInt(), 0);
}

// The editor's save failing at the instalments (a trigger of the test's own) leaves no
// document, items, instalments or stored XML, no link beyond those already there, and the
// desk's row of the key as it was.
TEST_F(ImportacaoNFe, FalhaNasParcelasNaoDeixaDocumentoXMLNemVinculo)
{
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    const QByteArray xml = NFeAssinada();
    const QString chave = Chave(kFornecedor, 4321);
    // the supplier registered and P1, P2, P3 and P5 linked beforehand; P4 stays without a link
    const auto vincular = [](qint64 fornecedor, const dfe::ItemLido &item) -> qint64 {
        const int n = item.Codigo.mid(1).toInt();
        if (n == 4)
            return 0;
        ModuloDados->Empresa.execute(
            QStringLiteral("insert into REFFOR (NUMREF, FORNECEDOR, CODREF, SITUACAO) values (%1, %2, '%3', 'A')").arg(n).arg(fornecedor).arg(item.Codigo));
        return n;
    };
    ASSERT_GT(dfe::LerXML(ModuloDados->Empresa, Pedido(xml), [] { return true; }, vincular).Fornecedor, 0);
    Executar(QStringLiteral("insert into DFe (Filial, NSU, Chave, Modelo, CienciaConfirmada, Ciencia, Status, XML) values ('01', 77, '%1', '55', 'S', 'S', 'A', "
                            "'<nfeProc/>')")
                 .arg(chave));
    const auto linhaDoBalcao = [] {
        return Linhas(QStringLiteral("select NSU, Chave, Ciencia, CienciaConfirmada, Status, XML from DFe order by NSU"));
    };
    const QStringList balcao = linhaDoBalcao();
    if (NoPostgres())
        ModuloDados->Empresa.executeNative(QStringLiteral(
            "CREATE FUNCTION \"Empresa\".parcela_falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'falha nas parcelas'; END $$; "
            "CREATE TRIGGER parcela_falha BEFORE INSERT ON \"Empresa\".\"DOCPAGVC\" FOR EACH ROW EXECUTE FUNCTION \"Empresa\".parcela_falha()"));
    else
        ModuloDados->Empresa.executeNative(QStringLiteral("CREATE TRIGGER parcela_falha BEFORE INSERT ON DOCPAGVC BEGIN SELECT RAISE(ABORT, 'falha nas parcelas'); END"));

    int vinculos = 0, parcelasNoEditor = 0;
    bool gravou = true;
    ui::ScopedModalRunner operador([&](QWidget *janela) {
        if (qobject_cast<TVinculoProdutoFornecedor *>(janela)) {
            ++vinculos;
            return int(QDialog::Rejected);
        }
        if (auto *e = qobject_cast<TEdicaoDocFinanceiro *>(janela)) {
            Classificar(*e);
            parcelasNoEditor = e->Conjunto(QStringLiteral("qryDocpagvc"))->recordCount();
            QString mensagem;
            try {
                e->GravarRegistro(false, mensagem, nullptr, true);
                gravou = mensagem.isEmpty();
            } catch (const std::exception &) {
                gravou = false;
            }
            return int(QDialog::Rejected); // the operator gives up after the failed save
        }
        return int(QDialog::Rejected);
    });
    try {
        const dfe::ResultadoDaImportacao r = dfe::ImportarNFe(nullptr, Pedido(xml));
        EXPECT_EQ(r.Numint, 0);
    } catch (const std::exception &) {
        // a failed transaction may end the run with its error; what it leaves is what counts
    }
    EXPECT_EQ(parcelasNoEditor, 2) << "the instalments after the first reached the editor";
    EXPECT_FALSE(gravou);
    EXPECT_EQ(vinculos, 1) << "only P4";
    for (const char *tabela : {"DOCPAG", "DOCPAGIT", "DOCPAGVC", "DOCPAGEV", "DocXML"})
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1").arg(QString::fromUtf8(tabela))).toInt(), 0) << tabela;
    EXPECT_EQ(Linhas(QStringLiteral("select NUMREF, CODREF from REFFOR order by NUMREF")),
              (QStringList{QStringLiteral("1 P1"), QStringLiteral("2 P2"), QStringLiteral("3 P3"), QStringLiteral("5 P5")}));
    EXPECT_EQ(linhaDoBalcao(), balcao);
    EXPECT_EQ(dfe::RecusaDaNFeJaImportada(ModuloDados->Empresa, chave), QString()) << "the key can be imported again";
}

// The fetch by key: the acknowledgement first (573 goes on as 135 does, recorded on the branch's
// row of the key), then the full document; nothing found, too old or a refused event keep no XML;
// a wrong check digit calls nothing.
// The import window's certificate choice opens the branch's certificate (a failure leaves the
// edit as it was); the fetch's save option, kept out of sight, writes the fetched NF-e as the key
// followed by "-nfe.xml", in the branch's folder when no folder is given.
TEST_F(ImportacaoNFe, JanelaEscolheOCertificadoEGuardaOXml)
{
    dfe::TImportaXMLNFe1 janela(nullptr, QStringLiteral("01"));
    EXPECT_EQ(janela.lblCertificado->toolTip(), QStringLiteral("Selecionar Certificado Digital"));
    janela.edtCertificado->setText(QStringLiteral("anterior"));
    janela.lblCertificadoClick();
    EXPECT_EQ(janela.edtResultado->toPlainText(), QString::fromUtf8("Ocorreu uma falha no acesso ao repositório de certificados digitais"));
    EXPECT_EQ(janela.edtCertificado->text(), QStringLiteral("anterior"));

    QTemporaryDir pasta;
    const auto &certificado = testsupport::CertificadoDoTitular();
    const QString arquivo = pasta.filePath(QStringLiteral("filial01.pfx"));
    QFile p12(arquivo);
    ASSERT_TRUE(p12.open(QIODevice::WriteOnly));
    p12.write(certificado.Pkcs12);
    p12.close();
    db::Params p;
    p.add(db::Param(QStringLiteral("Arquivo"))).setValue(arquivo);
    p.add(db::Param(QStringLiteral("Senha"))).setValue(CifrarSegredo(certificado.Senha));
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set CertificadoDigital = :Arquivo, SenhaCertificado = :Senha where FILIAL = '01'"), p);
    janela.lblCertificadoClick();
    const QString titular = nfe::CertificadoDigital::DoPkcs12(certificado.Pkcs12, certificado.Senha)->Titular();
    EXPECT_EQ(janela.edtResultado->toPlainText(), QStringLiteral("Certificado selecionado: ") + titular);
    EXPECT_EQ(janela.edtCertificado->text(), titular);

    // no place to enter the note: refused before the acknowledgement and the fetch go out
    {
        AutoridadeDFe autoridade;
        janela.edtChave->setText(Chave(kFornecedor, 4321));
        janela.edtLocal->clear();
        try {
            janela.btnBuscarClick();
            ADD_FAILURE() << "fetched without a place";
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8("É preciso informar o local."));
        }
        EXPECT_TRUE(autoridade.Chamados().empty());
    }

    // out of sight; the folder follows the option
    EXPECT_TRUE(janela.cbxSalvarXml->isHidden());
    EXPECT_TRUE(janela.edtNomedoArquivo->isHidden());
    EXPECT_FALSE(janela.edtNomedoArquivo->isEnabled());
    janela.cbxSalvarXml->setChecked(true);
    EXPECT_TRUE(janela.edtNomedoArquivo->isEnabled());

    // the folder typed, else the branch's; neither, one that does not exist or a key that is no
    // 44 digits writes nothing (never the working folder)
    const QString chave = Chave(kFornecedor, 4321);
    const dfe::FilialDFe filial = dfe::LerFilialDFe(ModuloDados->Empresa, QStringLiteral("01"));
    QTemporaryDir daFilial;
    const QString atual = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(pasta.path()));
    struct Caso {
        QString digitada, doRamo, chave, onde;
    };
    const Caso casos[] = {
        {pasta.path(), QString(), chave, pasta.path()},
        {QString(), QString(), chave, QString()},
        {QString(), daFilial.path(), chave, daFilial.path()},
        {pasta.filePath(QStringLiteral("nao-existe")), daFilial.path(), chave, QString()},
        {pasta.path(), QString(), QStringLiteral("../") + chave.left(41), QString()},
    };
    for (const Caso &c : casos) {
        for (const QString &d : {pasta.path(), daFilial.path()})
            for (const QString &f : QDir(d).entryList(QDir::Files))
                QFile::remove(QDir(d).filePath(f));
        db::Params p;
        p.add(db::Param(QStringLiteral("D"))).setValue(c.doRamo.isEmpty() ? QVariant() : QVariant(c.doRamo));
        ModuloDados->Empresa.execute(QString::fromUtf8("update FILIAL set [DiretórioDFe] = :D where FILIAL = '01'"), p);
        QString gravado;
        bool recusou = false;
        try {
            gravado = dfe::SalvarXmlDaChave(ModuloDados->Empresa, filial, c.digitada, c.chave, "<nfeProc/>");
        } catch (const EErro &) {
            recusou = true;
        }
        EXPECT_EQ(recusou, c.onde.isEmpty()) << gravado.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(pasta.path()).filePath(c.chave + QStringLiteral("-nfe.xml"))) && c.onde.isEmpty());
        const int arquivos = QDir(pasta.path()).entryList(QDir::Files).size() + QDir(daFilial.path()).entryList(QDir::Files).size();
        EXPECT_EQ(arquivos, c.onde.isEmpty() ? 0 : 1) << c.digitada.toStdString() << " " << c.doRamo.toStdString();
        if (c.onde.isEmpty())
            continue;
        EXPECT_EQ(QFileInfo(gravado).absoluteFilePath(), QFileInfo(QDir(c.onde).filePath(chave + QStringLiteral("-nfe.xml"))).absoluteFilePath());
        QFile lido(gravado);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
        EXPECT_EQ(lido.readAll(), QByteArray("<nfeProc/>"));
    }
    QDir::setCurrent(atual);
}

// The key window's check digit is the company database's DacMod11NFe, on either engine.
TEST_F(ImportacaoNFe, DigitoDaChavePeloBanco)
{
    const QString boa = Chave(kFornecedor, 4321);
    QString errada = boa;
    errada[43] = QChar(u'0' + (errada[43].digitValue() + 1) % 10);
    const std::pair<QString, const char *> casos[] = {
        {boa, ""},
        {QStringLiteral(" %1 ").arg(boa), ""},
        {errada, "A Chave informada não é válida."},
        {boa.left(43), "A Chave informada não possui 44 caracteres."},
        {boa.left(20) + u'X' + boa.mid(21), "A Chave informada não é válida."},
    };
    for (const auto &[chave, recusa] : casos)
        EXPECT_EQ(dfe::RecusaDaChaveNoBanco(ModuloDados->Empresa, chave).toStdString(), recusa) << chave.toStdString();
}

TEST_F(ImportacaoNFe, BuscaDoXmlPelaChave)
{
    AutoridadeDFe autoridade;
    const auto &c = testsupport::CertificadoDoTitular();
    const dfe::ServicoDFe servico(nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha));
    const dfe::FilialDFe filial = dfe::LerFilialDFe(ModuloDados->Empresa, QStringLiteral("01"));
    const QString chave = Chave(kFornecedor, 4321);
    Executar(QStringLiteral("insert into DFe (Filial, NSU, Chave, Modelo) values ('01', 40, '%1', '55')").arg(chave));
    const QByteArray nota = NFeAssinada();
    struct Caso {
        int evento;
        QByteArray retorno;
        bool xml;
        const char *ultima; // the last line told; null: the service's own
        std::size_t chamadas;
    };
    const Caso casos[] = {
        {999, {}, false, nullptr, 1},
        {135, RetDistribuicao(137, QStringLiteral("0"), {}), false, dfe::kXmlNaoEncontrado, 2},
        {135, RetDistribuicao(596, QStringLiteral("0"), {}), false, dfe::kMaisDe3Meses, 2},
        {573, RetDistribuicao(138, QStringLiteral("0"), {{40, "procNFe_v4.00.xsd", nota}}), true, nullptr, 2},
    };
    for (const Caso &k : casos) {
        autoridade.CodigoDoEvento(k.evento);
        if (!k.retorno.isEmpty())
            autoridade.ConsultaPorChave(chave, k.retorno);
        const std::size_t antes = autoridade.Chamados().size();
        QStringList mensagens;
        const QByteArray xml = dfe::BuscarXmlDaChave(ModuloDados->Empresa, servico, filial, chave, QDateTime(QDate(2026, 3, 5), QTime(11, 0)), mensagens);
        EXPECT_EQ(!xml.isEmpty(), k.xml) << k.evento;
        EXPECT_EQ(autoridade.Chamados().size() - antes, k.chamadas) << k.evento;
        if (k.ultima)
            EXPECT_EQ(mensagens.value(mensagens.size() - 1).toStdString(), k.ultima);
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(Ciencia, 'N') from DFe where NSU = 40")).toString(), k.evento == 999 ? u"N" : u"S")
            << k.evento;
    }
    EXPECT_EQ(autoridade.Problemas(QByteArray::fromBase64(testsupport::CertificadoDoTitular().CertificadoBase64)), std::vector<std::string>{});
    const std::size_t antes = autoridade.Chamados().size();
    QStringList mensagens;
    QString errada = chave;
    errada[43] = QChar(u'0' + (errada[43].digitValue() + 1) % 10);
    try {
        dfe::BuscarXmlDaChave(ModuloDados->Empresa, servico, filial, errada, QDateTime::currentDateTime(), mensagens);
        ADD_FAILURE() << "a wrong check digit went out";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("A Chave informada não é válida."));
    }
    EXPECT_EQ(autoridade.Chamados().size(), antes);

    // a branch without any stock location: refused before any call
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO, RaizCNPJ, ESTAB, AmbienteNFe20) values ('02', 'Sem local', 'MG', '12345678', '000272', '2')"));
    const dfe::FilialDFe semLocal = dfe::LerFilialDFe(ModuloDados->Empresa, QStringLiteral("02"));
    EXPECT_TRUE(semLocal.Encontrada);
    EXPECT_FALSE(semLocal.TemLocal);
    EXPECT_TRUE(filial.TemLocal);
    try {
        dfe::BuscarXmlDaChave(ModuloDados->Empresa, servico, semLocal, chave, QDateTime::currentDateTime(), mensagens);
        ADD_FAILURE() << "a branch without a location asked";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("A filial 02 não tem local de estoque cadastrado."));
    }
    EXPECT_EQ(autoridade.Chamados().size(), antes);
}

} // namespace

namespace {

// "Consumo" and "Ativo Imobilizado" items take CODICMS "90" whatever their product's code; the
// other applications keep each product's own.
TEST_F(ImportacaoNFe, CodigoDoIcmsPelaAplicacao)
{
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    ASSERT_GT(FornecedorComVinculos(), 0);
    struct Caso {
        const char *aplicacao, *itens;
    };
    const Caso casos[] = {
        {"Revenda", "1 R 00|2 R 10|3 R 20|4 R 60|5 R 70"},
        {"Consumo", "1 C 90|2 C 90|3 C 90|4 C 90|5 C 90"},
        {"Ativo Imobilizado", "1 A 90|2 A 90|3 A 90|4 A 90|5 A 90"},
        {"Industrialização", "1 I 00|2 I 10|3 I 20|4 I 60|5 I 70"},
    };
    for (const Caso &c : casos) {
        QStringList itens;
        ui::ScopedModalRunner operador([&](QWidget *janela) {
            if (auto *e = qobject_cast<TEdicaoDocFinanceiro *>(janela))
                itens = Linhas(*e->ItensDoDocumento(), {"NUMREF", "Aplicação", "CODICMS"});
            return int(QDialog::Rejected);
        });
        auto p = Pedido(NFeAssinada());
        p.Aplicacao = QString::fromUtf8(c.aplicacao);
        dfe::ImportarNFe(nullptr, p);
        EXPECT_EQ(itens.join(u'|').toStdString(), c.itens) << c.aplicacao;
    }
}

// "Contas a Pagar" copies no item and asks for no link; the header's value, discount, freight,
// insurance and other expenses are the note's totals, in the editor and as saved.
TEST_F(ImportacaoNFe, ContasAPagarPelosTotaisDaNota)
{
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    // other expenses, which the golden note has as zero, in the total and its last instalment
    const QByteArray xml = NFeAssinada(4321, "12345678000191", [](QByteArray &nfe) {
        nfe.replace("<vOutro>0.00</vOutro><vNF>550.10</vNF>", "<vOutro>4.00</vOutro><vNF>554.10</vNF>");
        nfe.replace("<dVenc>2026-06-04</dVenc><vDup>183.37</vDup>", "<dVenc>2026-06-04</dVenc><vDup>187.37</vDup>");
    });
    const char *const colunas[] = {"VALORLCTO", "DESCINC", "FRETE", "SEGURO", "DESPESAS", "ICMSSTINC"};
    const auto cabecalho = [&](db::Dataset &m) {
        QStringList r;
        for (const char *c : colunas)
            r << QString::number(m.fieldByName(QString::fromLatin1(c)).asFloat(), 'f', 2);
        return r.join(u' ');
    };
    QString noEditor, mensagem = QStringLiteral("não gravou");
    int itens = -1, outrasJanelas = 0;
    ui::ScopedModalRunner operador([&](QWidget *janela) {
        auto *e = qobject_cast<TEdicaoDocFinanceiro *>(janela);
        if (!e) {
            ++outrasJanelas;
            return int(QDialog::Rejected);
        }
        noEditor = cabecalho(e->TabelaEdicao);
        itens = e->ItensDoDocumento() ? e->ItensDoDocumento()->recordCount() : 0;
        Classificar(*e);
        e->GravarRegistro(false, mensagem, nullptr, true);
        return int(QDialog::Accepted);
    });
    auto p = Pedido(xml);
    p.Tipo = dfe::TipoDaImportacaoDe(1);
    const dfe::ResultadoDaImportacao r = dfe::ImportarNFe(nullptr, p);
    EXPECT_EQ(mensagem, QString());
    ASSERT_GT(r.Numint, 0) << r.Mensagens.join(u'\n').toStdString();
    const std::string totais = "554.10 10.00 15.00 7.50 4.00 12.60";
    EXPECT_EQ(noEditor.toStdString(), totais);
    EXPECT_EQ(itens, 0);
    EXPECT_EQ(outrasJanelas, 0) << "no link asked";
    db::Dataset gravado(QStringLiteral("gravado"));
    gravado.setConnection(&ModuloDados->Empresa);
    gravado.setLockType(db::LockType::ReadOnly);
    gravado.setSql(QStringLiteral("select * from DOCPAG where NUMINT = %1").arg(r.Numint));
    gravado.open();
    ASSERT_FALSE(gravado.eof());
    EXPECT_EQ(cabecalho(gravado).toStdString(), totais);
    for (const char *tabela : {"DOCPAGIT", "REFFOR"})
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt(), 0) << tabela;
}

// "Simples Remessa" leaves the instalments and the header's first due date as the editor made
// them (none: the editor keeps no instalments for that kind); "Simples Faturamento" puts the
// note's in their place. The values are the editor's, spread over the total it computes.
TEST_F(ImportacaoNFe, SimplesRemessaGuardaAsParcelasDoEditor)
{
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    ASSERT_GT(FornecedorComVinculos(), 0);
    const auto vencimentos = [](TEdicaoDocFinanceiro &e) {
        QStringList r{e.TabelaEdicao.fieldByName(QStringLiteral("DataVenc")).value().toDate().toString(Qt::ISODate)};
        db::Dataset *vc = e.Conjunto(QStringLiteral("qryDocpagvc"));
        if (vc && vc->isActive())
            for (vc->first(); !vc->eof(); vc->next())
                r << vc->fieldByName(QStringLiteral("DATAVENC")).value().toDate().toString(Qt::ISODate);
        return r.join(u' ');
    };
    struct Caso {
        int tipo; // in the window's order
        const char *vencimentos;
    };
    const Caso casos[] = {
        {2, ""},
        {3, "2026-04-04 2026-05-04 2026-06-04"},
    };
    for (const Caso &c : casos) {
        QString vistos = QStringLiteral("editor não aberto");
        ui::ScopedModalRunner operador([&](QWidget *janela) {
            if (auto *e = qobject_cast<TEdicaoDocFinanceiro *>(janela))
                vistos = vencimentos(*e);
            return int(QDialog::Rejected);
        });
        auto p = Pedido(NFeAssinada());
        p.Tipo = dfe::TipoDaImportacaoDe(c.tipo);
        dfe::ImportarNFe(nullptr, p);
        EXPECT_EQ(vistos.toStdString(), c.vencimentos) << p.Tipo.Item;
    }
}

} // namespace
