/*
 * Builds the printouts of issued documents (service, sale, transfer and transport invoices,
 * receipts, labels) and the window that prints, numbers and registers them. Each form derives from
 * TEspelhoDocEmitido, whose main query Documentos leads the detail queries and whose report
 * dataset calls a numbering routine. CriarFormaDoModo picks the form for a mode;
 * TEspelhoDocServico then edits its SQL, fills its parameters, installs the routine before
 * printing and registers the counters afterwards. Statements are lists of lines that later code
 * addresses by index or by the line that closes the derived table, so line positions are part of
 * the contract.
 */
#include "Sf/impressao/EspelhoDocServico.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "Repositorio/reports/ArquivoDeTrabalho.h"
#include "Repositorio/reports/ImpressaoDeFTO.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/impressao/DocumentosDoRelatorio.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Format.h"
#include "platform/report/ReportDataset.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QApplication>
#include <algorithm>
#include <memory>
#include <QCoreApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

namespace {

// A statement whose named lines stand at fixed places: `corpo` first, then empty comments up
// to each mark, then the outer select's end and the filter marker.
QStringList ComMarcas(QStringList corpo, std::initializer_list<std::pair<int, QString>> marcas, bool externo = true)
{
    // A mark is placed by growing the list, not by overwriting, so marks have to come in ascending
    // order and lie at or beyond the end of the body. With a body of 11 lines and marks 11, 12 and
    // 14, the first two are appended directly and one filler goes to index 13. A mark below the
    // current size would land at the end, under another index than the one its users address.
    for (const auto &[linha, texto] : marcas) {
        while (corpo.size() < linha)
            corpo << QStringLiteral("/**/");
        corpo << texto;
    }
    // The closing line of the derived table is searched for by its exact text when a condition has
    // to go just before it, so a change of spelling here would break those insertions.
    if (externo)
        corpo << QStringLiteral(") t") << QStringLiteral("/*WHERE*/");
    return corpo;
}

// The columns every issued document prints, of `t` and of its party's registration.
QStringList CabecalhoDoDocumento(const QString &t, const QString &parte, const QString &colunaDoCPF = QStringLiteral("CNPJ ou CPF"))
{
    return {
        QStringLiteral("select * from (select %1.NUMINT, %1.Tipo, %1.CODDOC, %1.NUMDOC, %1.SERDOC, %1.%2, %1.OPERACAO, %1.DATAEMI,").arg(t, parte),
        QStringLiteral(" %1.VALOR, %1.DATAVENC, %1.SITPGTO, %1.FILIAL, %1.CODCONTA, %1.HISTORICO, %1.LOCAL, %1.TOTITENS, %1.VALORLCTO,").arg(t),
        QStringLiteral(" %1.IRRF, %1.CSLLRetida, %1.COFINSRetida, %1.PISRetido, %1.RegistroDeEntrada, %1.DESPESAS,").arg(t),
        QString::fromUtf8(" CADASTRO.NOMECAD as \"Nome do Cliente\", CADASTRO.CGCCPF as \"%1\", CADASTRO.ENDERECO, CADASTRO.BAIRRO,").arg(colunaDoCPF),
        QStringLiteral(" CADASTRO.CIDADE, CADASTRO.ESTADO, CADASTRO.CEP"),
        QStringLiteral(" from %1 left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = %1.%2").arg(t, parte),
    };
}

// Gives a where clause with the types joined by or, inside parentheses so that a later AND applies
// to the whole group. At least one type is needed, or the parentheses stay empty. The text before
// the opening parenthesis is exactly seven characters long, which DocumentosDaNotaDeVenda relies
// on when it cuts the where off.
QString Tipos(const QString &t, std::initializer_list<const char *> tipos)
{
    QStringList ou;
    for (const char *tipo : tipos)
        ou << QStringLiteral("%1.Tipo = '%2'").arg(t, QString::fromUtf8(tipo));
    return QStringLiteral(" where (") + ou.join(QStringLiteral(" or ")) + u')';
}

// The name of the item table is the document table plus IT, so DOCREC reads DOCRECIT. The
// statement ends in its where clause without an order: for mode 0 the window appends the ORDER BY
// the user chose, and a second one here would make the statement invalid.
QStringList ItensDe(const QString &t)
{
    return {QStringLiteral("select %1IT.ID_ITEM, %1IT.NUMREF, %1IT.QTDE, %1IT.VALOR, %1IT.Complemento, REF.IDENT as \"Serviço\", REF.ISS as \"AlíquotaISS\"").arg(t),
            QStringLiteral(" from %1IT left outer join REF on REF.NUMREF = %1IT.NUMREF").arg(t),
            QStringLiteral(" where %1IT.NUMINT = :NUMINT").arg(t)};
}

// Per ISS rate: each product cut to two decimals before the sum.
QStringList ISSporAliquotaDe(const QString &t)
{
    // The cut is made line by line, so the sum can differ from a cut of the total: two lines of
    // 3.335 each give 333 / 100.0 = 3.33, together 6.66, while the uncut sum is 6.67. Dividing by
    // 100.0 instead of 100 keeps the decimals, because int by int would drop them. A null ISS
    // counts as 0, and items without a product row form a group with a null rate.
    return {QStringLiteral("select REF.ISS as AliquotaISS, sum(cast(%1IT.VALOR * %1IT.QTDE * 100 as int) / 100.0) as BaseISS,").arg(t),
            QStringLiteral(" sum(cast(coalesce(%1IT.ISS, 0) * %1IT.QTDE * 100 as int) / 100.0) as ValorISS").arg(t),
            QStringLiteral(" from %1IT left outer join REF on REF.NUMREF = %1IT.NUMREF where %1IT.NUMINT = :NUMINT").arg(t),
            QStringLiteral(" group by REF.ISS order by REF.ISS")};
}

} // namespace

// Prepares what the printouts share: the main query on the company's connection and its place in
// the report. RegistroNaRotina is kept for the callback, which passes it on to the numbering
// routine. Derived constructors then set the statement of Documentos and attach their details.
// With no data module the form can still be built, just without a connection.
TEspelhoDocEmitido::TEspelhoDocEmitido(QWidget *dono, const QString &nome, bool registroDeEntrada)
    : TVisualizacaoDeRelatorio(dono), RegistroNaRotina(registroDeEntrada)
{
    setObjectName(nome);
    if (ModuloDados)
        Documentos.setConnection(&ModuloDados->Empresa);
    // Read only is the starting state; when documents are to be numbered,
    // PrepararTelaDeVisualizacao changes the lock type so that the numbers can be held in the
    // rows.
    Documentos.setLockType(db::LockType::ReadOnly);
    // The layouts address the main query as frpCampos, so the replacement has to take over that
    // same name. Its callback looks at RotinaDeNumeracao at the moment of the call, which lets the
    // window install the routine before a print and remove it afterwards without touching the
    // report.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(std::make_unique<sf::TDocumentosDoRelatorio>(Documentos, [this] {
        if (RotinaDeNumeracao)
            RotinaDeNumeracao(Documentos, RegistroNaRotina);
    }));
    // The main query goes to the front of the list; Detalhe appends the details behind it, so the
    // master stays ahead of the queries that depend on its current row.
    Consultas.prepend(&Documentos);
}

// Attaches a detail query to the current row of Documentos and publishes it to the report. The
// details name their parameters after columns of the main query, such as NUMINT, LOCAL or
// TRANSPORTE, so a main query has to select every column that one of its read details asks for.
void TEspelhoDocEmitido::Detalhe(db::Dataset &d, const QString &relatorio, const QStringList &sql)
{
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.setMasterSource(&dtsDocumentos);
    // Both lists are checked first, so a repeated call for the same query replaces its SQL without
    // listing it twice. A report name that is already taken keeps the dataset it was first given.
    if (!Consultas.contains(&d))
        Consultas << &d;
    if (!Relatorio.findDataset(relatorio))
        Relatorio.addDataset(relatorio, d);
}

// A plain layout: one line per document with its number, party and value.
void TEspelhoDocEmitido::Layout(const QString &titulo)
{
    // Creates the page and its columns over frpCampos. Constructors that add memos of their own
    // look up page 0 and its band bndDados afterwards, so they have to call this first. The main
    // query must offer CODDOC, NUMDOC, SERDOC, VALORLCTO, NUMINT and the label Nome do Cliente.
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, titulo, 700);
    modelos::Colunas(pagina, QStringLiteral("frpCampos"),
                     {
                         {"Documento", "Documento", QStringLiteral("[frpCampos.\"CODDOC\"] [frpCampos.\"NUMDOC\"] [frpCampos.\"SERDOC\"]"), 140},
                         {"Nome", "Nome", QStringLiteral("[frpCampos.\"Nome do Cliente\"]"), 300},
                         {"Valor", "Valor", QStringLiteral("[FORMATFLOAT('#,##0.00', [frpCampos.\"VALORLCTO\"])]"), 120},
                         {"Interno", "Interno", QStringLiteral("[frpCampos.\"NUMINT\"]"), 80},
                     });
}

// Uses the name and address columns alone, because the one-label-per-customer statement has no
// document number or value to show. The same layout therefore fits both label modes.
void TEspelhoDocEmitido::LayoutDeEtiqueta(const QString &titulo)
{
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, titulo, 700);
    modelos::Colunas(pagina, QStringLiteral("frpCampos"),
                     {
                         {"Nome", "Nome", QStringLiteral("[frpCampos.\"Nome do Cliente\"]"), 220},
                         {"Endereco", "Endereço", QStringLiteral("[frpCampos.\"ENDERECO\"] [frpCampos.\"BAIRRO\"]"), 240},
                         {"Cidade", "Cidade", QStringLiteral("[frpCampos.\"CIDADE\"] [frpCampos.\"ESTADO\"]"), 160},
                         {"CEP", "CEP", QStringLiteral("[frpCampos.\"CEP\"]"), 80},
                     });
}

// Service invoice, with the ISS payable joined to each receivable. The header lines are extended
// before the where clause is appended, so the columns, the joins and the condition stay in the
// order SQL needs.
TEspelhoDocSerNS::TEspelhoDocSerNS(QWidget *dono) : TEspelhoDocEmitido(dono, QStringLiteral("EspelhoDocSerNS"), true)
{
    QStringList sql = CabecalhoDoDocumento(QStringLiteral("DOCREC"), QStringLiteral("CLIENTE"));
    sql[2] += QStringLiteral(" case when coalesce(DOCREC.IRRF, 0) >= :IRRFMin then DOCREC.IRRF else 0 end as _IRRF,"
                             " ISSPAG.VALORLCTO as ISS, ISSPAG.DATAVENC as \"ISS Vencimento\",");
    // The ISS payable generated from the invoice; an invoice that generated only other payables
    // is not a service invoice of this print.
    sql.last() += QStringLiteral(" left outer join DOCPAG ISSPAG on ISSPAG.DespesaRec = DOCREC.NUMINT and ISSPAG.Tipo = 'ISS'");
    // An invoice with an ISS payable passes by the first test, and one that generated no payable
    // at all passes by the second. One whose sole payable is, say, of type IRRF fails both and is
    // left out.
    sql << QString::fromUtf8(" where DOCREC.Tipo = 'Nota de serviço' and (ISSPAG.NUMINT is not null"
                             " or not exists (select 1 from DOCPAG GERADO where GERADO.DespesaRec = DOCREC.NUMINT))");
    Documentos.setSql(ComMarcas(sql, {}));
    // A starting value so that the statement can be opened for its field list alone;
    // PassarParametros replaces it with the company's minimum before a print. With 0 every IRRF
    // that is not negative prints as stored.
    Documentos.paramByName(QStringLiteral("IRRFMin")).setValue(0.0);
    Detalhe(Itens, QStringLiteral("frpItens"), ItensDe(QStringLiteral("DOCREC")));
    Detalhe(ISSporAliquota, QStringLiteral("frpISSporAliquota"), ISSporAliquotaDe(QStringLiteral("DOCREC")));
    Layout(QString::fromUtf8("Nota de serviço"));
    // IRRF below the company's minimum prints as 0.
    if (report::Page *pagina = Relatorio.page(0))
        if (report::Band *dados = pagina->findBand(QStringLiteral("bndDados")))
            dados->addMemo(QStringLiteral("DetIRRF"), QRectF(650, 0, 60, 12), QStringLiteral("[FORMATFLOAT('#,##0.00', [frpCampos.\"_IRRF\"])]"));
}

namespace {

// The details a receivable's printouts share.
QStringList VencimentosDoReceber()
{
    // The document's own row holds one instalment and DOCRECVC the others, so a document with two
    // rows there prints three due dates. The union has to be union all: two instalments equal in
    // every column would otherwise be merged into one.
    return {QStringLiteral("select * from (select CODDOC, NUMDOC, SERDOC, VALOR, SITPGTO, DATAVENC, DATAPGTO, DESCONTO, ACRESCIMO, OUTROS,"
                           " VALORPAGO from DOCREC where NUMINT = :NUMINT"),
            QStringLiteral(" union all select CODDOC, NUMDOC, SERDOC, VALOR, SITPGTO, DATAVENC, DATAPGTO, DESCONTO, ACRESCIMO, OUTROS,"
                           " VALORPAGO from DOCRECVC where NUMINT = :NUMINT) v order by DATAVENC")};
}
QStringList CategoriasDoReceber()
{
    // NUMDOC in DOCRECEV is compared with the document's internal number NUMINT, not with the
    // number printed on the invoice. The cost centres below, and the category table of the
    // payables, follow the same convention.
    return {QStringLiteral("select DOCRECEV.*, EVENTO.DESCEVENTO from DOCRECEV left outer join EVENTO on EVENTO.CONTAEV = DOCRECEV.CONTAEV"
                           " where DOCRECEV.NUMDOC = :NUMINT order by DOCRECEV.CONTAEV")};
}
QStringList CentrosDeCustoDoReceber()
{
    return {QStringLiteral("select DOCRECCC.*, LCBA9.A09_DESCST from DOCRECCC left outer join LCBA9 on LCBA9.CONTACC = DOCRECCC.CONTACC"
                           " where DOCRECCC.NUMDOC = :NUMINT order by DOCRECCC.CONTAEV, DOCRECCC.CONTACC")};
}
QStringList ContabilDoReceber()
{
    // Limited to the accrual postings of a receivable, found by ChaveDocrec; the payable forms use
    // ChaveDocpag with otherwise the same statement. The order by LCBA2.ID fixes the sequence in
    // which the lines print.
    return {QString::fromUtf8("select LCBA2HDR.Data, LCBA2.* from LCBA2HDR inner join LCBA2 on LCBA2.A02_NUMLCT = LCBA2HDR.NUMLCT"
                              " where LCBA2HDR.ChaveDocrec = :NUMINT and LCBA2HDR.Tipo = 'Provisão' order by LCBA2.ID")};
}
QStringList TransportadoraDoDocumento()
{
    // The parameter takes the carrier from the main query, so each form using this detail needs
    // TRANSPORTE among its columns. A document without a carrier finds no row.
    return {QStringLiteral("select NOMECAD, IDENT, CGCCPF, INSCEST, TELEFONE, FAX, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, EMAIL"
                           " from TabelasQVR..CADASTRO where NUMCAD = :TRANSPORTE")};
}
QStringList VeiculoComProprietario(const char *parametro)
{
    // Used for both the main and the attached vehicle, which differ just in the parameter name
    // handed in. The outer join keeps a vehicle whose owner is not registered, with an empty owner
    // name.
    return {QString::fromUtf8("select \"Veículo\".*, PROP.NOMECAD as \"Nome do proprietário\" from \"Veículo\" left outer join"
                              " TabelasQVR..CADASTRO PROP on PROP.NUMCAD = \"Veículo\".\"Proprietário\""
                              " where \"Veículo\".\"Veículo\" = :%1").arg(QString::fromUtf8(parametro))};
}

}

namespace {

// Value and due date of the RPA's linked payable of one kind.
QString DespesaDoRPA(const char *tipo, const char *valor, const char *vencimento)
{
    // Two subqueries instead of a join keep one row per document however many payables it
    // generated. Two ISS payables of 30 and 20, due on the 10th and the 5th, give 50 and the 5th.
    // Without such a payable both columns are null. The text ends in a comma, so another column
    // has to follow it.
    return QString::fromUtf8(" (select sum(d.VALORLCTO) from DOCPAG d where d.DespesaPag = DOCPAG.NUMINT and d.Tipo = '%1') as \"%2\","
                             " (select min(d.DATAVENC) from DOCPAG d where d.DespesaPag = DOCPAG.NUMINT and d.Tipo = '%1') as \"%3\",")
        .arg(QString::fromUtf8(tipo), QString::fromUtf8(valor), QString::fromUtf8(vencimento));
}

// A party's registration columns, each label ending in the party's role.
QString PessoaDoTransporte(const QString &tabela, const QString &papel, bool comCNH)
{
    // Builds labels such as Nome do motorista from Mot.NOMECAD. The role in the label keeps the
    // driver's and the owner's columns apart in one result. The list has no comma at its end; the
    // caller adds one where more columns follow.
    QStringList c;
    for (const auto &[coluna, rotulo] : {std::pair{"NOMECAD", "Nome"}, {"CGCCPF", "CNPJ ou CPF"}, {"TELEFONE", "Telefone"}, {"ENDERECO", "Endereço"},
                                         {"NUMERO", "Número"}, {"COMPLEMENTO", "Complemento"}, {"BAIRRO", "Bairro"}, {"CIDADE", "Cidade"},
                                         {"ESTADO", "Estado"}})
        c << QString::fromUtf8("%1.%2 as \"%3 %4\"").arg(tabela, QString::fromUtf8(coluna), QString::fromUtf8(rotulo), papel);
    // The licence columns come from the table Motorista whatever table was passed in, so comCNH
    // suits a statement that joins Motorista for the same person. That is why the owner's call
    // passes false.
    if (comCNH)
        for (const char *coluna : {"CNH", "CidadeEmissãoCNH", "EstadoEmissãoCNH"})
            c << QString::fromUtf8("Motorista.\"%1\" as \"%1 %2\"").arg(QString::fromUtf8(coluna), papel);
    return c.join(QStringLiteral(", "));
}

QString VeiculoDoTransporte(const QString &tabela, const QString &papel)
{
    // The same pattern for vehicles: Placa read through VP becomes Placa do veículo principal, and
    // through VA Placa do veículo agregado. Every column is quoted because some of the names carry
    // accents.
    QStringList c;
    for (const char *coluna : {"Placa", "UFPlaca", "CidadePlaca", "Marca", "Chassi", "AnoFabricação", "AnoModelo", "Cor"})
        c << QString::fromUtf8("%1.\"%2\" as \"%2 %3\"").arg(tabela, QString::fromUtf8(coluna), papel);
    return c.join(QStringLiteral(", "));
}

}

// Receipt for a self-employed worker, read from the payables. Taxes come from further payables
// whose DespesaPag points at the receipt, and the transport documents it pays are receivables
// whose NumintRPA does. The numbering routine gets false for the entry registration.
TEspelhoDocSerRPA::TEspelhoDocSerRPA(QWidget *dono) : TEspelhoDocEmitido(dono, QStringLiteral("EspelhoDocSerRPA"), false)
{
    // Several amounts are selected twice, once under a descriptive label and once under the plain
    // name: VALORLCTO is also Valor Líquido. The shared layout needs the plain names, while text
    // models can use the labels, so neither set can be dropped on its own.
    QStringList sql{
        QString::fromUtf8("select * from (select distinct DOCPAG.NUMINT, DOCPAG.Tipo, DOCPAG.CODDOC, DOCPAG.NUMDOC, DOCPAG.SERDOC,"
                          " DOCPAG.FORNECEDOR as \"Autônomo\", DOCPAG.OPERACAO, DOCPAG.DATAEMI,"),
        QString::fromUtf8(" DOCPAG.VALOR, DOCPAG.DATAVENC as Vencimento, DOCPAG.SITPGTO, DOCPAG.DATAPGTO, DOCPAG.DESCONTO as Descontos,"
                          " DOCPAG.ACRESCIMO as \"Acréscimos\", DOCPAG.OUTROS as Outros, DOCPAG.VALORPAGO as \"Valor Pago\","),
        QString::fromUtf8(" DOCPAG.FILIAL, DOCPAG.CODCONTA, DOCPAG.HISTORICO, DOCPAG.DATAINC, DOCPAG.LOCAL, DOCPAG.TOTITENS as \"Valor Bruto\","
                          " DOCPAG.VALORLCTO as \"Valor Líquido\", DOCPAG.VALOR as Entrada, DOCPAG.TOTITENS, DOCPAG.VALORLCTO, DOCPAG.IRRF,"
                          " DOCPAG.CSLLRetida, DOCPAG.COFINSRetida, DOCPAG.PISRetido, DOCPAG.RegistroDeEntrada,"),
        DespesaDoRPA("ISS", "Valor ISS", "ISS Vencimento") + DespesaDoRPA("IRRF", "Valor IRRF", "IRRF Vencimento"),
        DespesaDoRPA("INSSRPA", "Valor INSS", "INSS Vencimento") + DespesaDoRPA("INSS", "Valor INSS Empresa", "INSS Empresa Vencimento") +
            DespesaDoRPA("SESTSENAT", "Valor SESTSENAT", "SESTSENAT Vencimento"),
        QString::fromUtf8(" DOCPAG.\"SET\", DOCPAG.CTVinculados, DOCPAG.DESPESAS, DOCPAG.LOCCOLETA, DOCPAG.LOCENTREGA, DOCPAG.\"Veículo\","
                          " DOCPAG.\"VeículoAgregado\","),
        QString::fromUtf8(" CADASTRO.NOMECAD as \"Nome do Cliente\", CADASTRO.IDENT, CADASTRO.CGCCPF as CPF, CADASTRO.TELEFONE, CADASTRO.FAX,"
                          " CADASTRO.ENDERECO, CADASTRO.BAIRRO, CADASTRO.CIDADE, CADASTRO.ESTADO, CADASTRO.CEP, CADASTRO.EMAIL,"
                          " CADASTRO.INSCEST as RG, CADASTRO.NUMERO, CADASTRO.COMPLEMENTO, CADASTRO.DATNASC,"),
        QString::fromUtf8(" \"Autônomo\".INSS, \"Autônomo\".ISSQN,"),
        QString::fromUtf8(" Motorista.motorista, Motorista.Naturalidade, Motorista.NomePai, Motorista.\"NomeMãe\", Motorista.CNH,"
                          " Motorista.\"EmissãoCNH\", Motorista.ValidadeCNH, Motorista.CategoriaCNH, Motorista.\"EstadoEmissãoCNH\","
                          " Motorista.\"CidadeEmissãoCNH\", Motorista.\"EmissãoRG\", Motorista.\"LocalEmissãoRG\""),
        QString::fromUtf8(" from DOCPAG left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR"
                          " left outer join \"Autônomo\" on \"Autônomo\".numcad = DOCPAG.FORNECEDOR"),
        QStringLiteral(" left outer join Motorista on Motorista.motorista = DOCPAG.FORNECEDOR"),
    };
    // 12: the link to transport documents; 14 and 15 take the conditions.
    Documentos.setSql(ComMarcas(sql, {{11, QStringLiteral(" where DOCPAG.Tipo = 'RPA'")},
                                      {12, QStringLiteral("/**/")},
                                      {14, QStringLiteral("/*LINHA 14*/")},
                                      {15, QStringLiteral("/*lINHA 15*/")}}));
    // The join of line 12 must come before the where clause.
    QStringList linhas = Documentos.sql();
    // The body fills indexes 0 to 10, so before the move the where clause stands at 11 and the
    // empty line at 12. Afterwards the empty line is at 11 and the where clause at 12, with 14 and
    // 15 still behind it, so that a condition written there continues the where inside the derived
    // table.
    linhas.move(11, 12);
    Documentos.setSql(linhas);
    // The same query under a second name: models can address the document as frpCampos or as
    // frpDocumentos and read the same row.
    Relatorio.addDataset(QStringLiteral("frpDocumentos"), Documentos);
    // Reads the instalment table alone, unlike VencimentosDoReceber, which also adds the due date
    // held by the document itself.
    Detalhe(Vencimentos, QStringLiteral("frpVencimentos"), {QStringLiteral("select * from DOCPAGVC where NUMINT = :NUMINT order by DATAVENC")});
    Detalhe(Itens, QStringLiteral("frpItens"),
            {QString::fromUtf8("select DOCPAGIT.*, REF.IDENT as \"Serviço\", REF.Unidade as Unidade, REF.ISS as \"AlíquotaISS\""),
             QStringLiteral(" from DOCPAGIT left outer join REF on REF.NUMREF = DOCPAGIT.NUMREF where DOCPAGIT.NUMINT = :NUMINT")});
    Detalhe(ISSporAliquota, QStringLiteral("frpISSporAliquota"), ISSporAliquotaDe(QStringLiteral("DOCPAG")));
    Detalhe(Contabil, QStringLiteral("frpContabil"),
            {QString::fromUtf8("select LCBA2HDR.Data, LCBA2.* from LCBA2HDR inner join LCBA2 on LCBA2.A02_NUMLCT = LCBA2HDR.NUMLCT"
                               " where LCBA2HDR.ChaveDocpag = :NUMINT and LCBA2HDR.Tipo = 'Provisão' order by LCBA2.ID")});
    Detalhe(Categorias, QStringLiteral("frpCategorias"),
            {QStringLiteral("select DOCPAGEV.CONTAEV, EVENTO.DESCEVENTO, DOCPAGEV.VALOR from DOCPAGEV"
                            " left outer join EVENTO on EVENTO.CONTAEV = DOCPAGEV.CONTAEV where DOCPAGEV.NUMDOC = :NUMINT order by DOCPAGEV.CONTAEV")});
    // One row per transport document linked to the receipt, each with its driver, owner and two
    // vehicles. All the joins are outer joins, so a document without a driver or an attached
    // vehicle still prints. The driver's licence columns need the join to Motorista made in the
    // same statement.
    Detalhe(ConhecimentosdeTransporte, QStringLiteral("frpConhecimentosdeTransporte"),
            {QString::fromUtf8("select DOCREC.NumintRPA, DOCREC.NUMINT as Interno, DOCREC.CODDOC as Documento, DOCREC.NUMDOC as \"Número\","
                               " DOCREC.SERDOC as \"Série\", DOCREC.DATAEMI as \"Emissão\", DOCREC.PESOLIQ as Peso, DOCREC.VALORLCTO as Valor,"),
             u' ' + PessoaDoTransporte(QStringLiteral("Mot"), QStringLiteral("do motorista"), true) + u',',
             u' ' + PessoaDoTransporte(QStringLiteral("Prop"), QString::fromUtf8("do proprietário"), false) + u',',
             u' ' + VeiculoDoTransporte(QStringLiteral("VP"), QString::fromUtf8("do veículo principal")) + u',',
             u' ' + VeiculoDoTransporte(QStringLiteral("VA"), QString::fromUtf8("do veículo agregado")),
             QStringLiteral(" from DOCREC left outer join TabelasQVR..CADASTRO Mot on Mot.NUMCAD = DOCREC.CodMotorista"
                            " left outer join Motorista on Motorista.motorista = DOCREC.CodMotorista"),
             QString::fromUtf8(" left outer join \"Veículo\" VP on VP.\"Veículo\" = DOCREC.\"Veículo\""
                               " left outer join TabelasQVR..CADASTRO Prop on Prop.NUMCAD = VP.\"Proprietário\""
                               " left outer join \"Veículo\" VA on VA.\"Veículo\" = DOCREC.\"VeículoAgregado\""),
             QStringLiteral(" where DOCREC.NumintRPA = :NUMINT order by DOCREC.NUMINT")});
    Detalhe(VeiculoPrincipal, QStringLiteral("frpVeiculoPrincipal"),
            {QString::fromUtf8("select \"Veículo\".*, CADASTRO.* from \"Veículo\" left outer join TabelasQVR..CADASTRO CADASTRO"
                               " on CADASTRO.NUMCAD = \"Veículo\".\"Proprietário\" where \"Veículo\".\"Veículo\" = :Veiculo")});
    Detalhe(VeiculoAgregado, QStringLiteral("frpVeiculoAgregado"), VeiculoComProprietario("VeiculoAgregado"));
    Detalhe(Observacao, QStringLiteral("frpObservacao"), {QStringLiteral("select OBSERVACAO as Observacao from DOCPAG where NUMINT = :NUMINT")});
    Layout(QStringLiteral("RPA"));
}

// Serves mode 2 and mode 13, which differ in the window's numbering and not in the form. It takes
// every service invoice, without the test on generated payables that the invoice form and the
// labels apply, so it can list invoices those leave out.
TEspelhoDocSerCobranca::TEspelhoDocSerCobranca(QWidget *dono)
    : TEspelhoDocEmitido(dono, QStringLiteral("EspelhoDocSerCobranca"), true)
{
    Documentos.setSql(ComMarcas(CabecalhoDoDocumento(QStringLiteral("DOCREC"), QStringLiteral("CLIENTE"))
                                    << QString::fromUtf8(" where DOCREC.Tipo = 'Nota de serviço'"),
                                {}));
    Layout(QString::fromUtf8("Cobrança"));
}

// Holds two statements for two modes. Documentos gives one label per invoice; Clientes gives one
// per customer and is copied over Documentos by CriarFormaDoModo for mode 4. Both repeat the
// filter of the service invoice, so a change to that filter has to be made in all three places.
TEspelhoDocSerEtiqueta::TEspelhoDocSerEtiqueta(QWidget *dono)
    : TEspelhoDocEmitido(dono, QStringLiteral("EspelhoDocSerEtiqueta"), false)
{
    // The invoices the service invoice prints, with the customer's billing and delivery addresses.
    QStringList sql = CabecalhoDoDocumento(QStringLiteral("DOCREC"), QStringLiteral("CLIENTE"));
    sql[4] += QStringLiteral(", CLIENTE.ENDCOB, CLIENTE.NUMCOB, CLIENTE.BAIRROCOB, CLIENTE.CIDADECOB, CLIENTE.ESTADOCOB, CLIENTE.CEPCOB,"
                             " CLIENTE.FONECOB, CLIENTE.ENDENT, CLIENTE.NUMENT, CLIENTE.CIDADEENT, CLIENTE.ESTADOENT, CLIENTE.FONEENT");
    sql.last() += QStringLiteral(" left outer join CLIENTE on CLIENTE.CLIENTE = DOCREC.CLIENTE"
                                 " left outer join DOCPAG ISSPAG on ISSPAG.DespesaRec = DOCREC.NUMINT and ISSPAG.Tipo = 'ISS'");
    sql << QString::fromUtf8(" where DOCREC.Tipo = 'Nota de serviço' and (ISSPAG.NUMINT is not null"
                             " or not exists (select 1 from DOCPAG GERADO where GERADO.DespesaRec = DOCREC.NUMINT))");
    Documentos.setSql(ComMarcas(sql, {}));
    // One label per customer: line 1 is the word that a field list may replace.
    Clientes.setSql(QStringList{
        QStringLiteral("select * from (select"),
        QStringLiteral("distinct"),
        QString::fromUtf8(" CADASTRO.NUMCAD, CADASTRO.NOMECAD as \"Nome do Cliente\", CADASTRO.CGCCPF as \"CNPJ ou CPF\", CADASTRO.ENDERECO,"
                          " CADASTRO.BAIRRO, CADASTRO.CIDADE, CADASTRO.ESTADO, CADASTRO.CEP"),
        QStringLiteral(" from DOCREC left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCREC.CLIENTE"
                       " left outer join DOCPAG ISSPAG on ISSPAG.DespesaRec = DOCREC.NUMINT and ISSPAG.Tipo = 'ISS'"),
        QString::fromUtf8(" where DOCREC.Tipo = 'Nota de serviço' and (ISSPAG.NUMINT is not null"
                          " or not exists (select 1 from DOCPAG GERADO where GERADO.DespesaRec = DOCREC.NUMINT))"),
        QStringLiteral(") t"),
        QStringLiteral("/*WHERE*/"),
    });
    LayoutDeEtiqueta(QStringLiteral("Etiquetas"));
}

namespace {

// The sale invoice: its named lines at their places, which the entry rewrite addresses.
QStringList DocumentosDaNotaDeVenda(std::initializer_list<const char *> tipos)
{
    // Returns a statement whose indexes are fixed, because ReescreverParaEntrada and the window
    // overwrite lines by number. Index 5 has the customer class, 15 to 28 the customer's columns,
    // 29 the constant column, 33 to 38 the from clause and its joins, 40 and 41 the where clause
    // and 43 the slot for a condition. Any inserted line would shift all that follow.
    QStringList sql = CabecalhoDoDocumento(QStringLiteral("DOCREC"), QStringLiteral("CLIENTE"));
    sql.removeLast(); // the from clause goes to line 29
    // A document without customer is addressed to the person of its destination place.
    const auto destinatario = [](std::initializer_list<std::pair<const char *, const char *>> colunas) {
        // Picks each column by whether the document has a customer: with CLIENTE filled the
        // customer's registration is read, even where a column of it is empty; with CLIENTE null
        // the person of the destination place is read through CadLocalExterno. The two sources are
        // not mixed within one document.
        QStringList c;
        for (const auto &[coluna, rotulo] : colunas)
            c << QString::fromUtf8("case when DOCREC.CLIENTE is not null then CADASTRO.%1 else CadLocalExterno.%1 end as %2")
                     .arg(QString::fromUtf8(coluna), QString::fromUtf8(rotulo));
        return u' ' + c.join(QStringLiteral(", "));
    };
    // Overwrites the registration lines of the shared header with the two-way choice. The labels
    // stay the same, so the common layout still finds Nome do Cliente and CNPJ ou CPF.
    sql[3] = destinatario({{"NOMECAD", "\"Nome do Cliente\""}, {"CGCCPF", "\"CNPJ ou CPF\""}, {"ENDERECO", "ENDERECO"}, {"BAIRRO", "BAIRRO"}}) + u',';
    sql[4] = destinatario({{"CIDADE", "CIDADE"}, {"ESTADO", "ESTADO"}, {"CEP", "CEP"}, {"INSCEST", "INSCEST"}, {"TELEFONE", "TELEFONE"}})
             + QStringLiteral(", DOCREC.TRANSPORTE");
    // The carrier's vehicle and the volumes, which both sides keep.
    sql[4] += QStringLiteral(", DOCREC.PLACA, DOCREC.UFPLACA, DOCREC.QTDETRP, DOCREC.ESPECIE, DOCREC.MARCA, DOCREC.NUMERO, DOCREC.PESOBRT,"
                             " DOCREC.PESOLIQ");
    sql[4] += u',';
    sql << QStringLiteral(" CLIENTE.CLASSIFIC,");
    while (sql.size() < 15)
        sql << QStringLiteral("/**/");
    // 15 to 28: the customer's billing and delivery address, contact, short name and agreement.
    for (const char *c : {"ENDCOB", "NUMCOB", "COMPCOB", "BAIRROCOB", "CIDADECOB", "ESTADOCOB", "CEPCOB", "FONECOB", "ENDENT", "NUMENT",
                          "CIDADEENT", "ESTADOENT", "CONTATOCOB", "SIGLACLI"})
        sql << QStringLiteral(" CLIENTE.%1,").arg(QString::fromLatin1(c));
    // The exit date and who pays the freight: the sale's own, left out for an entry.
    sql.last() += QStringLiteral(" DOCREC.DATSAI, DOCREC.RESPFRETE,");
    sql << QStringLiteral(" 0 as Reservado");
    while (sql.size() < 33)
        sql << QStringLiteral("/**/");
    // Index 33, reached by the padding above. The line ends in the word on because the join
    // condition stands alone at 34, where the entry rewrite replaces it.
    sql << QStringLiteral(" from DOCREC left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCREC.CLIENTE left outer join CLIENTE on");
    sql << QStringLiteral(" DOCREC.CLIENTE = CLIENTE.CLIENTE"); // 34
    sql << QStringLiteral("/**/");
    // These joins serve the documents without a customer: destination place first, then that
    // place's person. They have three lines of their own so that the entry rewrite can clear 36 to
    // 38 together.
    sql << QStringLiteral(" left outer join LOCAL LocalExterno on LocalExterno.LOCAL = DOCREC.DESTINO") // 36-38: the destination's person
        << QStringLiteral(" left outer join TabelasQVR..CADASTRO CadLocalExterno on CadLocalExterno.NUMCAD = LocalExterno.NUMCAD")
        << QStringLiteral("/**/");
    sql << QStringLiteral("/**/");
    sql << QStringLiteral(" where");
    // Drops the leading where, already standing on the line before, and keeps the parenthesised
    // list of types. The parentheses matter, as a condition placed at 43 begins with AND and must
    // apply to all the types.
    sql << Tipos(QStringLiteral("DOCREC"), tipos).mid(7); // 41
    return ComMarcas(sql, {{43, QString::fromUtf8("/*POSIÇÃO 43*/")}});
}

}

namespace {

// The installation option as read from the installation file, until a test sets it.
std::optional<bool> &ItensAgrupadosDefinidos()
{
    // Empty means not read yet, which is different from read and switched off; a plain bool could
    // not tell the two apart.
    static std::optional<bool> ligada;
    return ligada;
}

// The items of a goods invoice that are not components, with the product's IPI code and the
// value and IPI of the line cut to two decimals.
QStringList ItensDaVenda()
{
    // The coalesce on Componente is needed because a null compared with 'S' is neither true nor
    // false, and the where clause would then drop ordinary items that never had the mark set. The
    // item's own CST wins, with the product's as the fallback.
    return {QString::fromUtf8("select DOCRECIT.*, REF.Codipi as CODIPI, REF.IDENT as Descricao, REF.Unidade as Unidade,"
                              " cast(DOCRECIT.VALOR * DOCRECIT.QTDE * 100 as int) / 100.0 as \"Valor item\","
                              " cast(coalesce(DOCRECIT.IPI, 0) * DOCRECIT.QTDE * 100 as int) / 100.0 as \"Valor IPI\","
                              " coalesce(DOCRECIT.CODICMS, REF.CodICMS) as \"CST DO ITEM\""),
            QStringLiteral(" from DOCRECIT left outer join REF on REF.NUMREF = DOCRECIT.NUMREF"),
            QStringLiteral(" where DOCRECIT.NUMINT = :NUMINT and coalesce(DOCRECIT.Componente, 'N') <> 'S' order by DOCRECIT.ID_ITEM")};
}

// Each IPI code of the document's items once, in code order, with its place from 1.
QStringList CodigosIPIDaVenda(const QString &juncao)
{
    // The place is found by counting the distinct codes up to and including the current one: codes
    // A, C and F get 1, 2 and 3 however many items carry them. The extra join has to limit both
    // the list and the count, or the numbers would have gaps; in the counting query its alias is
    // changed from DOCRECIT to i2.
    return {QStringLiteral("select c.CODIPI, (select count(distinct r2.Codipi) from DOCRECIT i2 inner join REF r2 on r2.NUMREF = i2.NUMREF%1"
                           " where i2.NUMINT = :NUMINT and r2.Codipi <= c.CODIPI) as ID")
                .arg(QString(juncao).replace(QStringLiteral("DOCRECIT."), QStringLiteral("i2."))),
            QStringLiteral(" from (select distinct REF.Codipi as CODIPI from DOCRECIT inner join REF on REF.NUMREF = DOCRECIT.NUMREF%1"
                           " where DOCRECIT.NUMINT = :NUMINT and REF.Codipi is not null) c order by c.CODIPI")
                .arg(juncao)};
}

// The main items of the sales orders, grouped by product type, code, CST, unit, value, rates
// and IPI code; a customer of class 'B' has value and area halved.
QStringList ItensAgrupadosDaVenda()
{
    // Height times width times the ordered quantity; a missing measure makes it 0, and the value
    // is then divided by 1 instead. For 2 pieces at 120.00, each 1.5 by 2, the area is 6 and the
    // value 240 / 6 = 40.00. A class B customer gets 20.00 and an area of 3.
    const QString area = QStringLiteral("coalesce(PEDVENDAIT.Altura * PEDVENDAIT.Largura * PEDVENDAIT.QTDE, 0)");
    const QString metade = QStringLiteral("case when CLIENTE.CLASSIFIC = 'B' then 0.5 else 1 end");
    // Area is cut to three decimals and value to two before the halving and the sum. The inner
    // join to PEDVENDAIT limits the list to items that come from a sales order and are main items
    // there, so an invoice typed without an order gives no grouped rows. Class and unit value are
    // part of what decides the figures: items with different prices stay in separate groups.
    return {QString::fromUtf8("select REF.TipRef as \"Tipo de produto\", REF.Codref, coalesce(DOCRECIT.CODICMS, REF.CodICMS) as CST,"
                              " TIPREF.DESCTIPO as \"Descrição do tipo\", REF.Unidade, DOCRECIT.VALOR as \"Valor do item\","
                              " DOCRECIT.ALIQICMS, DOCRECIT.REDICMS, DOCRECIT.IPI as AliquotaIPI, REF.Codipi as CODIPI,"),
            QStringLiteral(" sum(cast(DOCRECIT.VALOR * DOCRECIT.QTDE / (case when %1 = 0 then 1 else %1 end) * 100 as int) / 100.0 * %2) as Valor,")
                .arg(area, metade),
            QStringLiteral(" sum(DOCRECIT.QTDE) as Qtde, sum(cast(%1 * 1000 as int) / 1000.0 * %2) as Metragem,"
                           " sum(coalesce(DOCRECIT.IPI, 0) * DOCRECIT.QTDE) as IPI")
                .arg(area, metade),
            QStringLiteral(" from DOCRECIT inner join PEDVENDAIT on PEDVENDAIT.Id_item = DOCRECIT.PedVendaIt and PEDVENDAIT.ComponenteDE is null"
                           " inner join REF on REF.NUMREF = DOCRECIT.NUMREF left outer join TIPREF on TIPREF.TIPREF = REF.TipRef"
                           " inner join DOCREC on DOCREC.NUMINT = DOCRECIT.NUMINT left outer join CLIENTE on CLIENTE.CLIENTE = DOCREC.CLIENTE"),
            QStringLiteral(" where DOCRECIT.NUMINT = :NUMINT"),
            QStringLiteral(" group by REF.TipRef, REF.Codref, coalesce(DOCRECIT.CODICMS, REF.CodICMS), TIPREF.DESCTIPO, REF.Unidade, DOCRECIT.VALOR,"
                           " DOCRECIT.ALIQICMS, DOCRECIT.REDICMS, DOCRECIT.IPI, REF.Codipi order by REF.TipRef, REF.Codref")};
}

} // namespace

namespace sf {

// Reads the installation file once and keeps the answer for the rest of the process, so a later
// edit of the file takes effect at the next start. Surrounding blanks and letter case are ignored;
// S, 1, TRUE and SIM switch the option on, and anything else, a missing entry included, leaves it
// off.
bool EspelhoVendaItensAgrupados()
{
    if (!ItensAgrupadosDefinidos()) {
        const settings::IniFile ini(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tessela.instalacao.ini")));
        const QString v = ini.value(QStringLiteral("Personalizacao"), QStringLiteral("EspelhoVendaItensAgrupados")).trimmed().toUpper();
        ItensAgrupadosDefinidos() = v == u"S" || v == u"1" || v == u"TRUE" || v == u"SIM";
    }
    return *ItensAgrupadosDefinidos();
}

// Replaces the remembered value. The option is consulted while a sale form is being built, so
// forms that already exist keep the state they were created with.
void DefinirEspelhoVendaItensAgrupados(bool ligada) { ItensAgrupadosDefinidos() = ligada; }

} // namespace sf

// Holds the details common to the sale, transfer and return invoices and leaves the main statement
// to the derived constructors. Those also adjust the tags set here, where -1 marks a detail that
// is not read and 0 makes it a normal one again.
TEspelhoDocVenda::TEspelhoDocVenda(QWidget *dono, const QString &nome) : TEspelhoDocEmitido(dono, nome, NumerarRegistroDeEntrada())
{
    Detalhe(Itens, QStringLiteral("frpItens"), ItensDaVenda());
    Detalhe(CodigoIPI, QStringLiteral("frpCodigoIPI"), CodigosIPIDaVenda(QString()));
    // The specification of the item the report is on.
    if (ModuloDados)
        Especificacao.setConnection(&ModuloDados->Empresa);
    // Set up by hand instead of through Detalhe because its master is the item and not the
    // document: NUMESP comes from the current row of Itens, so the specification changes with each
    // item printed.
    Especificacao.setLockType(db::LockType::ReadOnly);
    Especificacao.setSql(QStringList{QStringLiteral("select * from REFESP where NUMESP = :NUMESP")});
    Especificacao.setMasterSource(&dtsItens);
    Consultas << &Especificacao;
    Relatorio.addDataset(QStringLiteral("frpEspecificacao"), Especificacao);
    Detalhe(ItensGrupo, QStringLiteral("frpItensGrupo"), ItensAgrupadosDaVenda());
    Detalhe(CodigoIPIGrupo, QStringLiteral("frpCodigoIPIGrupo"),
            CodigosIPIDaVenda(QStringLiteral(" inner join PEDVENDAIT on PEDVENDAIT.Id_item = DOCRECIT.PedVendaIt and PEDVENDAIT.ComponenteDE is null")));
    // Read only with the installation option.
    if (!sf::EspelhoVendaItensAgrupados()) {
        // Turns both grouped queries off together, as the code list exists to number the grouped
        // items. Their SQL and report names stay in place, so a layout that mentions them still
        // finds the datasets.
        ItensGrupo.setTag(-1);
        CodigoIPIGrupo.setTag(-1);
    }
    Detalhe(Componentes, QStringLiteral("frpComponentes"),
            {QString::fromUtf8("select DOCRECIT.*, REF.Codipi as CODIPI, REF.IDENT as Descricao, REF.Unidade as Unidade,"
                               " cast(DOCRECIT.VALOR * DOCRECIT.QTDE * 100 as int) / 100.0 as \"Valor item\","
                               " cast(coalesce(DOCRECIT.IPI, 0) * DOCRECIT.QTDE * 100 as int) / 100.0 as \"Valor IPI\""),
             QStringLiteral(" from DOCRECIT left outer join REF on REF.NUMREF = DOCRECIT.NUMREF"),
             QStringLiteral(" where DOCRECIT.NUMINT = :NUMINT and DOCRECIT.Componente = 'S' order by DOCRECIT.ID_ITEM")});
    Detalhe(Vencimentos, QStringLiteral("frpVencimentos"), VencimentosDoReceber());
    // Lists the document's CFOP first and then the other ones of its items: a header with 5102 and
    // items with 5102 and 5405 give 5102, 5405. The item rows equal to the header's code are
    // excluded, and a header without a code is compared as an empty string so that its items still
    // show theirs. An operation text typed on the document replaces the standard description when
    // it is not empty.
    Detalhe(CodigosFiscais, QStringLiteral("frpCodigosFiscais"),
            {QString::fromUtf8("select * from (select 0 as Ordem, DOCREC.CODFIS as codfis, coalesce(nullif(DOCREC.\"NaturezaOperação\", ''),"
                               " CF.DESCCOD) as Desccod from DOCREC left outer join TabelasQVR..CODFIS CF on CF.CODFIS = DOCREC.CODFIS"
                               " where DOCREC.NUMINT = :NUMINT and DOCREC.CODFIS is not null"),
             QStringLiteral(" union select distinct 1 as Ordem, DOCRECIT.CODFIS as codfis, CF.DESCCOD as Desccod from DOCRECIT left outer join"
                            " TabelasQVR..CODFIS CF on CF.CODFIS = DOCRECIT.CODFIS where DOCRECIT.NUMINT = :NUMINT and DOCRECIT.CODFIS is not null"
                            " and DOCRECIT.CODFIS <> coalesce((select d.CODFIS from DOCREC d where d.NUMINT = DOCRECIT.NUMINT), '')) c"
                            " order by Ordem, codfis")});
    Detalhe(Transportadora, QStringLiteral("frpTransportadora"), TransportadoraDoDocumento());
    // One salesperson on the sale invoice; the transfers and returns list them all.
    Detalhe(Vendedores, QStringLiteral("frpVendedores"),
            {QStringLiteral("select DOCRECVND.VENDEDOR, CADASTRO.NOMECAD from DOCRECVND left outer join TabelasQVR..CADASTRO CADASTRO"
                            " on CADASTRO.NUMCAD = DOCRECVND.VENDEDOR where DOCRECVND.NUMINT = :NUMINT order by DOCRECVND.Id_item")});
    Detalhe(Categorias, QStringLiteral("frpCategorias"), CategoriasDoReceber());
    Detalhe(CentrosDeCusto, QStringLiteral("frpCentrosDeCusto"), CentrosDeCustoDoReceber());
    Detalhe(Contabil, QStringLiteral("frpContabil"), ContabilDoReceber());
    // The argument serves both as parameter name and as the main query's column to follow: LOCAL
    // for the issuing place, DESTINO for the receiving one. The branch is reached through the
    // place's own row, and max makes sure the company's number comes as a single value.
    const auto filial = [](const char *local) {
        return QStringList{QStringLiteral("select FILIAL.*, (select max(CGC) from PEMPRESA) as CGC from LOCAL inner join FILIAL"
                                          " on FILIAL.FILIAL = LOCAL.FILIAL where LOCAL.LOCAL = :%1")
                               .arg(QString::fromLatin1(local))};
    };
    Detalhe(Filial, QStringLiteral("frpFilial"), filial("LOCAL"));
    Detalhe(FilialDestino, QStringLiteral("frpFilialDestino"), filial("DESTINO"));
    // Off by default, as the plain sale statement does not select DESTINO. The transfer turns both
    // branches on and the sales return the destination alone, each after adding that column to its
    // statement.
    Filial.setTag(-1);
    FilialDestino.setTag(-1);
    // The handlers keep the code list on the row of the item being printed, so the item band can
    // print its number. Items and components share one list; the grouped items have their own.
    Itens.afterScroll.chain([this](db::Dataset &itens) { ExecutarAoMovimentarItens(itens); });
    Componentes.afterScroll.chain([this](db::Dataset &itens) { ExecutarAoMovimentarItens(itens); });
    ItensGrupo.afterScroll.chain([this](db::Dataset &itens) { ExecutarAoMovimentarItensGrupo(itens); });
}

// Moves CodigoIPI to the row with the item's code, so that the layout's frpCodigoIPI ID is this
// item's number. Past the last item, without the column or with the list closed, the position is
// left as it was.
void TEspelhoDocVenda::ExecutarAoMovimentarItens(db::Dataset &itens)
{
    const db::Field *codigo = itens.findField(QStringLiteral("CODIPI"));
    if (codigo && !itens.eof() && CodigoIPI.isActive())
        CodigoIPI.locate(QStringLiteral("CODIPI"), codigo->value());
}

// Works on the list built for the grouped items, whose numbers can differ: if a code occurs just
// on items outside a sales order it takes a place in CodigoIPI but none here, and later codes move
// up by one.
void TEspelhoDocVenda::ExecutarAoMovimentarItensGrupo(db::Dataset &itens)
{
    const db::Field *codigo = itens.findField(QStringLiteral("CODIPI"));
    if (codigo && !itens.eof() && CodigoIPIGrupo.isActive())
        CodigoIPIGrupo.locate(QStringLiteral("CODIPI"), codigo->value());
}

namespace {

// The invoice's items, each with the number of its IPI code, below the document.
report::Band &LayoutDaVenda(report::Page &pagina)
{
    // Adds the item band to a page that already has the document's band, under the name bndItens
    // that footers, groups and hooks refer to. It is returned so that a form can add memos of its
    // own, as the transfer does with the colour.
    report::Band &itens = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndItens"), QRectF(0, 100, 700, 13));
    itens.setDataset(QStringLiteral("frpItens"));
    double x = 0;
    for (const auto &[nome, expressao, largura] :
         {std::tuple{"DetItemProduto", "[frpItens.\"NUMREF\"]", 60.0}, std::tuple{"DetItemDescricao", "[frpItens.\"Descricao\"]", 220.0},
          std::tuple{"DetItemUnidade", "[frpItens.\"Unidade\"]", 30.0},
          std::tuple{"DetItemQtde", "[FORMATFLOAT('#,##0.00', [frpItens.\"QTDE\"])]", 60.0},
          std::tuple{"DetItemValor", "[FORMATFLOAT('#,##0.00', [frpItens.\"VALOR\"])]", 80.0},
          std::tuple{"DetItemTotal", "[FORMATFLOAT('#,##0.00', [frpItens.\"Valor item\"])]", 80.0},
          std::tuple{"DetItemCST", "[frpItens.\"CST DO ITEM\"]", 30.0}, std::tuple{"DetItemCodigoIPI", "[frpCodigoIPI.\"ID\"]", 30.0},
          std::tuple{"DetItemIPI", "[FORMATFLOAT('#,##0.00', [frpItens.\"Valor IPI\"])]", 70.0}}) {
        itens.addMemo(QString::fromLatin1(nome), QRectF(x, 0, largura, 12), QString::fromUtf8(expressao));
        // Each memo starts two units after the end of the one before: 0, 62, 284, 316 and so on up
        // to 606, where the last one ends at 676 of the 700 available. Widening a column shifts
        // those to its right, so the sum has to stay within the page.
        x += largura + 2;
    }
    return itens;
}

} // namespace

namespace sf {

// Puts a point after the first digit when the trimmed text is exactly four digits: 5102 becomes
// 5.102. Other text, such as a code that already has its point or an empty one, is returned
// trimmed and otherwise unchanged.
QString CFOPFormatado(const QString &cfop)
{
    const QString c = cfop.trimmed();
    if (c.size() != 4 || !std::all_of(c.begin(), c.end(), [](QChar ch) { return ch.isDigit(); }))
        return c;
    return c.left(1) + u'.' + c.mid(1);
}

// Composes a branch's CNPJ from the company's eight-digit root and the branch's establishment.
// Punctuation in either input is ignored. Six digits of establishment are taken as branch number
// plus check digits and used as given, while fewer are read as the number alone.
QString CNPJDaFilial(const QString &cnpjDaEmpresa, const QString &estabelecimento)
{
    QString digitos, estab;
    for (QChar ch : cnpjDaEmpresa)
        if (ch.isDigit())
            digitos += ch;
    for (QChar ch : estabelecimento)
        if (ch.isDigit())
            estab += ch;
    // Without a full root, or with an establishment that is empty or longer than six digits,
    // nothing can be composed and the company's own number is returned as it was stored, trimmed.
    if (digitos.size() < 8 || estab.isEmpty() || estab.size() > 6)
        return cnpjDaEmpresa.trimmed();
    if (estab.size() < 6) {
        // the branch's number alone: its check digits follow from the root
        QString base = digitos.left(8) + estab.rightJustified(4, u'0').right(4);
        const auto digito = [](const QString &d) {
            // Modulo 11 with weights that fall to 2 and then start again at 9. The first weight
            // follows from the length: 5 for the 12 digits of the first check digit, 6 for the 13
            // of the second, so one function serves both.
            int soma = 0, peso = int(d.size()) - 7;
            for (QChar ch : d) {
                soma += ch.digitValue() * peso;
                peso = peso == 2 ? 9 : peso - 1;
            }
            // A remainder of 0 or 1 gives the digit 0. For 112223330001 the sum is 102, the
            // remainder 3 and the digit 8; with the 8 appended the sum is 120, the remainder 10
            // and the digit 1.
            const int resto = soma % 11;
            return QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
        };
        // The second digit is computed over a base that already contains the first, so the two
        // calls cannot be joined or swapped. The example ends as 11.222.333/0001-81.
        base += digito(base);
        base += digito(base);
        estab = base.mid(8);
    }
    return QStringLiteral("%1.%2.%3/%4-%5").arg(digitos.left(2), digitos.mid(2, 3), digitos.mid(5, 3), estab.left(4), estab.mid(4));
}

} // namespace sf

// Goods invoice for all the sale-side types listed. The same object is also used for entries,
// after ReescreverParaEntrada has changed its statements, so a line added to the main query here
// has to survive that rewrite as well.
TEspelhoDocVenNP::TEspelhoDocVenNP(QWidget *dono) : TEspelhoDocVenda(dono, QStringLiteral("EspelhoDocVenNP"))
{
    Documentos.setSql(DocumentosDaNotaDeVenda({"Venda", "Simples remessa", "Simples remessa não tributada", "Simples faturamento",
                                               "Transferência", "Devolução", "Nota complementar", "Expedição", "Orgão Público"}));
    // the first salesperson only
    Vendedores.setSql(QStringList{Vendedores.sql().join(QString()).replace(QStringLiteral("select DOCRECVND"), QStringLiteral("select top 1 DOCRECVND"))});
    // Layout creates page 0; the item band and the memos below need it, so the order of these two
    // calls matters.
    Layout(QStringLiteral("Nota fiscal"));
    LayoutDaVenda(*Relatorio.page(0));
    // Under the document's line: the addressee and the invoice's CFOP.
    if (report::Band *dados = Relatorio.page(0)->findBand(QStringLiteral("bndDados"))) {
        // The band has to hold the extra rows: the lowest starts at 40 and is 12 high, so it ends
        // at 52. The height is raised to 54 and never lowered, in case the shared layout made the
        // band taller.
        QRectF b = dados->bounds();
        b.setHeight(std::max(b.height(), 54.0));
        dados->setBounds(b);
        for (const auto &[nome, x, y, largura, expressao] :
             {std::tuple{"DetCNPJ", 0.0, 14.0, 350.0, "[frpCampos.\"CNPJ ou CPF\"]"},
              std::tuple{"DetInscricao", 360.0, 14.0, 150.0, "[frpCampos.\"INSCEST\"]"},
              std::tuple{"DetTelefone", 520.0, 14.0, 180.0, "[frpCampos.\"TELEFONE\"]"},
              std::tuple{"DetEndereco", 0.0, 27.0, 360.0, "[frpCampos.\"ENDERECO\"] [frpCampos.\"BAIRRO\"]"},
              std::tuple{"DetCidade", 360.0, 27.0, 340.0, "[frpCampos.\"CEP\"] [frpCampos.\"CIDADE\"] [frpCampos.\"ESTADO\"]"},
              std::tuple{"DetCFOP", 0.0, 40.0, 500.0, "[frpCodigosFiscais.\"codfis\"] [frpCodigosFiscais.\"Desccod\"]"}})
            dados->addMemo(QString::fromLatin1(nome), QRectF(x, y, largura, 12), QString::fromUtf8(expressao));
        // The issue and exit dates beside the CFOP.
        for (const auto &[nome, x, campo] : {std::tuple{"DetEmissao", 510.0, "DATAEMI"}, std::tuple{"DetSaida", 610.0, "DATSAI"}}) {
            // The memo gets the bare field and a date format of its own. For an entry the
            // rewritten statement supplies DATSAI as null, so the same memo works there without a
            // special case.
            report::Memo &data = dados->addMemo(QString::fromLatin1(nome), QRectF(x, 40, 90, 12),
                                                QStringLiteral("[frpCampos.\"%1\"]").arg(QString::fromLatin1(campo)));
            data.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
        }
    }
    // After the items: the carrier with the vehicle's plate, and the volumes.
    report::Band &transporte =
        Relatorio.page(0)->addBand(report::BandType::DetailFooter, QStringLiteral("bndTransporteNP"), QRectF(0, 120, 700, 40));
    // Ties the footer to the item band, so the carrier and the volumes come once after a
    // document's last item rather than at the foot of each page.
    transporte.setDataBand(QStringLiteral("bndItens"));
    for (const auto &[nome, x, y, largura, expressao] :
         {std::tuple{"DetTransportadora", 0.0, 0.0, 300.0, "[frpTransportadora.\"NOMECAD\"]"},
          std::tuple{"DetFrete", 300.0, 0.0, 30.0, "[frpCampos.\"RESPFRETE\"]"},
          std::tuple{"DetPlaca", 340.0, 0.0, 120.0, "[frpCampos.\"PLACA\"] [frpCampos.\"UFPLACA\"]"},
          std::tuple{"DetTransportadoraCNPJ", 470.0, 0.0, 230.0, "[frpTransportadora.\"CGCCPF\"]"},
          std::tuple{"DetTransportadoraEndereco", 0.0, 13.0, 300.0, "[frpTransportadora.\"ENDERECO\"]"},
          std::tuple{"DetTransportadoraCidade", 300.0, 13.0, 200.0, "[frpTransportadora.\"CIDADE\"] [frpTransportadora.\"ESTADO\"]"},
          std::tuple{"DetTransportadoraInscricao", 510.0, 13.0, 190.0, "[frpTransportadora.\"INSCEST\"]"},
          std::tuple{"DetEspecie", 80.0, 26.0, 150.0, "[frpCampos.\"ESPECIE\"]"},
          std::tuple{"DetMarca", 240.0, 26.0, 150.0, "[frpCampos.\"MARCA\"]"},
          std::tuple{"DetNumeracao", 400.0, 26.0, 100.0, "[frpCampos.\"NUMERO\"]"}})
        transporte.addMemo(QString::fromLatin1(nome), QRectF(x, y, largura, 12), QString::fromUtf8(expressao));
    // A sale without volumes leaves their numbers blank.
    for (const auto &[nome, x, largura, campo, mascara] :
         {std::tuple{"DetQtdeVolumes", 0.0, 70.0, "QTDETRP", "#,##0"}, std::tuple{"DetPesoBruto", 510.0, 90.0, "PESOBRT", "#,##0.000"},
          std::tuple{"DetPesoLiquido", 610.0, 90.0, "PESOLIQ", "#,##0.000"}}) {
        report::Memo &numero = transporte.addMemo(QString::fromLatin1(nome), QRectF(x, 26, largura, 12),
                                                  QStringLiteral("[frpCampos.\"%1\"]").arg(QString::fromLatin1(campo)));
        numero.setDisplayFormat(report::DisplayFormat::number(QString::fromLatin1(mascara)));
        numero.setHideZeros(true);
    }
}

// Transfer between two branches, split into pages with a fixed number of items. The page count
// comes from SQL, each item's page from a calculated field, and the hooks at the end use both to
// break pages and to decide which texts show.
TEspelhoDocVenTRF::TEspelhoDocVenTRF(QWidget *dono) : TEspelhoDocVenda(dono, QStringLiteral("EspelhoDocVenTRF"))
{
    QStringList sql = DocumentosDaNotaDeVenda({"Transferência"});
    // Pages: the item count divided by the items per page, raised to the next whole number.
    sql[4] += QStringLiteral(" (select (count(*) + :ITENS - 1) / :ITENS from DOCRECIT where DOCRECIT.NUMINT = DOCREC.NUMINT) as Paginas,"
                             " DOCREC.DESTINO, DOCREC.CODFIS as CFOP,");
    // both branches; neither the grouped items nor the list of CFOPs
    Filial.setTag(0);
    // The destination detail can be turned on now that DESTINO is among the columns of the main
    // query.
    FilialDestino.setTag(0);
    for (db::Dataset *d : {&ItensGrupo, &CodigoIPIGrupo, &CodigosFiscais})
        d->setTag(-1);
    Documentos.setSql(sql);
    // One item per page until PassarParametros hands over the window's value. The parameter is a
    // divisor in the statement, so it must never be 0 when the query opens.
    Documentos.paramByName(QStringLiteral("ITENS")).setValue(1);
    // Each item's page: its place among the document's items over the items a page holds.
    QStringList itens = Itens.sql();
    // Counts the main items before this one, so the first item has Ordem 0 and the eleventh has
    // 10. Counting by ID_ITEM ties the value to the order in which the items are read, and the
    // components are left out here as they are in the item list itself.
    itens[0] += QStringLiteral(", (select count(*) from DOCRECIT i2 where i2.NUMINT = DOCRECIT.NUMINT and coalesce(i2.Componente, 'N') <> 'S'"
                               " and i2.ID_ITEM < DOCRECIT.ID_ITEM) as Ordem");
    // each item with its colour
    itens[0] += QString::fromUtf8(", DOCRECIT.COR as Cor, (select COR.\"Descrição\" from COR where COR.\"Código\" = DOCRECIT.COR) as \"Descrição da cor\"");
    Itens.setSql(itens);
    // Declared as a calculated field because it does not come from the statement; the handler set
    // further down fills it for each row, and the group header takes its page from it.
    Itens.addField(QStringLiteral("Pagina"), db::FieldType::Integer).setKind(db::FieldKind::Calculated);
    // The destination branch's CNPJ: the company's root with the branch's establishment.
    FilialDestino.addField(QStringLiteral("CNPJ"), db::FieldType::String, 18).setKind(db::FieldKind::Calculated);
    // The number is built from the company's CGC and the branch's ESTAB, both read by the branch
    // query, and then behaves like any other column for the layout.
    FilialDestino.onCalcFields.set([](db::Dataset &d) {
        d.fieldByName(QStringLiteral("CNPJ")).setValue(sf::CNPJDaFilial(d.fieldByName(QStringLiteral("CGC")).asString(),
                                                                        d.fieldByName(QStringLiteral("ESTAB")).asString()));
    });
    // With 10 items a page, Ordem 0 to 9 give page 1 and 10 to 19 give page 2. The value per page
    // is read from the query's parameter, the same one behind Paginas, and raised to at least 1 so
    // the division cannot fail.
    Itens.onCalcFields.set([this](db::Dataset &d) {
        const int porPagina = std::max(1, Documentos.paramByName(QStringLiteral("ITENS")).value().toInt());
        d.fieldByName(QStringLiteral("Pagina")).setValue(d.fieldByName(QStringLiteral("Ordem")).asInteger() / porPagina + 1);
    });
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QString::fromUtf8("Nota de transferência"), 700);
    // The document's band heads its first page with the destination, also without items.
    const QString destino = QStringLiteral("[frpCampos.\"CODDOC\"] [frpCampos.\"NUMDOC\"] [frpCampos.\"Nome do Cliente\"]");
    report::Band &documento = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDocumento"), QRectF(0, 80, 700, 54));
    documento.setDataset(QStringLiteral("frpCampos"));
    // Every document opens a new page, since the page numbers of the items count from 1 within
    // each document.
    documento.setStartNewPage(true);
    documento.addMemo(QStringLiteral("memDestino"), QRectF(0, 0, 500, 12), destino);
    documento.addMemo(QStringLiteral("memCFOPTRF"), QRectF(500, 0, 200, 12), QStringLiteral("CFOP [frpCampos.\"CFOP\"]"));
    // The addressee is the destination branch.
    report::Band &filial = documento;
    filial.addMemo(QStringLiteral("memFilialDestinoNome"), QRectF(0, 14, 400, 12), QStringLiteral("[frpFilialDestino.\"DESCFIL\"]"));
    filial.addMemo(QStringLiteral("memFilialDestinoCNPJ"), QRectF(400, 14, 150, 12), QStringLiteral("[frpFilialDestino.\"CNPJ\"]"));
    filial.addMemo(QStringLiteral("memFilialDestinoInscricao"), QRectF(550, 14, 150, 12), QStringLiteral("[frpFilialDestino.\"INCEST\"]"));
    filial.addMemo(QStringLiteral("memFilialDestinoEndereco"), QRectF(0, 27, 400, 12),
                   QStringLiteral("[frpFilialDestino.\"ENDERECO\"] [frpFilialDestino.\"NUMERO\"] [frpFilialDestino.\"BAIRRO\"]"));
    filial.addMemo(QStringLiteral("memFilialDestinoCEP"), QRectF(400, 27, 100, 12), QStringLiteral("[frpFilialDestino.\"CEP\"]"));
    filial.addMemo(QStringLiteral("memFilialDestinoCidade"), QRectF(500, 27, 200, 12),
                   QStringLiteral("[frpFilialDestino.\"CIDADE\"] [frpFilialDestino.\"ESTADO\"]"));
    filial.addMemo(QStringLiteral("memFilialDestinoTelefone"), QRectF(0, 40, 200, 12), QStringLiteral("[frpFilialDestino.\"TELEFONE\"]"));
    // Each page of items begins with its page of the document, and the next pages with the
    // destination again; the last item of a full page sends the next one to a new page.
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndPaginaTRF"), QRectF(0, 90, 700, 14));
    grupo.setDataBand(QStringLiteral("bndItens"));
    // A change of Pagina starts a new group, so this header comes again at the top of each page of
    // items. On a document's first page the hook blanks the destination in it, as the document's
    // band has just printed it.
    grupo.setCondition(QStringLiteral("[frpItens.\"Pagina\"]"));
    grupo.addMemo(QStringLiteral("memDestinoSeguinte"), QRectF(0, 0, 500, 12), destino);
    grupo.addMemo(QStringLiteral("memPaginaTRF"), QRectF(500, 0, 200, 12),
                  QStringLiteral("Pagina [frpItens.\"Pagina\"] / [frpCampos.\"Paginas\"]"));
    report::Band &itensTRF = LayoutDaVenda(pagina);
    itensTRF.addMemo(QStringLiteral("DetItemCor"), QRectF(0, 13, 200, 12), QStringLiteral("[frpItens.\"Descrição da cor\"]"));
    // The totals once, after the last item, so on the last page.
    report::Band &totais = pagina.addBand(report::BandType::DetailFooter, QStringLiteral("bndTotaisTRF"), QRectF(0, 120, 700, 14));
    // As a footer of the item band it follows the last item, which also puts it on the last page
    // of a document that takes several.
    totais.setDataBand(QStringLiteral("bndItens"));
    totais.addMemo(QStringLiteral("memTotalTRF"), QRectF(0, 0, 700, 12),
                   QStringLiteral("Total: [FORMATFLOAT('#,##0.00', [frpCampos.\"VALORLCTO\"])]"));
    // The pages before a document's last show asterisks where the totals go.
    report::Band &rodape = pagina.addBand(report::BandType::PageFooter, QStringLiteral("bndRodapeTRF"), QRectF(0, 1000, 700, 14));
    // This text stands in the footer of every page and is cleared by the memo hook where the total
    // has already been printed, so the two bands together give one total line per page.
    rodape.addMemo(QStringLiteral("memTotalPendenteTRF"), QRectF(0, 0, 700, 12), QStringLiteral("Total: ****************"));
    // The page of the item printed last: the footer comes when the items have moved on.
    auto paginaImpressa = std::make_shared<int>(0);
    // "Pagina n / m" only when the document takes more than one page.
    Relatorio.hooks().memoValue = [this, paginaImpressa](report::Run &, report::Memo &memo, QString &texto) {
        // With three pages the asterisks stay on pages 1 and 2 and are cleared on 3. A counter
        // below 1 means no item was printed for the document, and then there is no pending total
        // to announce either.
        if (memo.name() == u"memTotalPendenteTRF"
            && (!Documentos.isActive() || *paginaImpressa < 1
                || *paginaImpressa >= Documentos.fieldByName(QStringLiteral("Paginas")).asInteger()))
            texto.clear();
        // The code is formatted here and not in the memo's expression, because the point is put in
        // by CFOPFormatado and by nothing the expression uses. The whole text is replaced,
        // including the word CFOP.
        if (memo.name() == u"memCFOPTRF" && Documentos.isActive())
            texto = QStringLiteral("CFOP ") + sf::CFOPFormatado(Documentos.fieldByName(QStringLiteral("CFOP")).asString());
        if (memo.name() == u"memPaginaTRF" && Documentos.isActive() && Documentos.fieldByName(QStringLiteral("Paginas")).asInteger() <= 1)
            texto.clear();
        if (memo.name() == u"memDestinoSeguinte" && Itens.isActive() && !Itens.eof() && Itens.fieldByName(QStringLiteral("Pagina")).asInteger() <= 1)
            texto.clear();
    };
    // Runs before each band is printed and feeds the memo hook. The page counter is shared by
    // pointer because both hooks outlive this constructor and have to see the same number.
    Relatorio.hooks().beforeBand = [this, paginaImpressa](report::Run &, report::Band &banda, bool &) {
        // Set back to zero at the start of a document, or one without items would still carry the
        // page of the document before it.
        if (banda.name() == u"bndDocumento")
            *paginaImpressa = 0;
        if (banda.name() != u"bndItens" || !Itens.isActive() || Itens.eof())
            return;
        *paginaImpressa = Itens.fieldByName(QStringLiteral("Pagina")).asInteger();
        // The break falls after the item that fills the page: at 10 a page, after Ordem 9, 19 and
        // so on. The last record is excepted, as a break behind it would send the totals to a page
        // of their own. The flag is assigned for every item, so it also goes back to false.
        const int porPagina = std::max(1, Documentos.paramByName(QStringLiteral("ITENS")).value().toInt());
        const int ordem = Itens.fieldByName(QStringLiteral("Ordem")).asInteger();
        banda.setNewPageAfter(ordem % porPagina == porPagina - 1 && Itens.recNo() < Itens.recordCount());
    };
}

// Return of a sale: the items and addressee of the goods invoice with the destination branch
// added. It uses the shared document line and item band without the extra rows of the sale.
TEspelhoDocVenRetornoVenda::TEspelhoDocVenRetornoVenda(QWidget *dono) : TEspelhoDocVenda(dono, QStringLiteral("EspelhoDocVenRetornoVenda"))
{
    QStringList sql = DocumentosDaNotaDeVenda({"Retorno de venda"});
    // The destination detail takes its parameter from this column; without it the tag set to 0
    // below would turn on a query that has nothing to follow.
    sql[4] += QStringLiteral(" DOCREC.DESTINO,");
    Documentos.setSql(sql);
    FilialDestino.setTag(0);
    // The grouped items and the CFOP list are not part of this print, so they stay unread whatever
    // the installation option says.
    for (db::Dataset *d : {&ItensGrupo, &CodigoIPIGrupo, &CodigosFiscais})
        d->setTag(-1);
    Layout(QStringLiteral("Nota de retorno de venda"));
    LayoutDaVenda(*Relatorio.page(0));
}

namespace {

// The party's registration: the customer's, or the destination place's when there is no customer.
QString CadastroDoCliente()
{
    // Same rule as in DocumentosDaNotaDeVenda, over more columns and with the aliases CADASTRO and
    // CADDEST, which the calling statement has to join. The line ends in a comma, ready for the
    // next columns.
    QStringList c;
    for (const auto &[coluna, rotulo] : {std::pair{"NOMECAD", "Nome do Cliente"}, {"IDENT", "Identificação"}, {"CGCCPF", "CNPJ ou CPF"},
                                         {"INSCEST", "Inscrição estadual"}, {"TELEFONE", "Telefone"}, {"FAX", "Fax"},
                                         {"ENDERECO", "ENDERECO"}, {"BAIRRO", "BAIRRO"}, {"CIDADE", "CIDADE"}, {"ESTADO", "ESTADO"},
                                         {"CEP", "CEP"}, {"EMAIL", "E-mail"}, {"NUMERO", "Número do logradouro"},
                                         {"COMPLEMENTO", "Complemento"}, {"CELULAR", "Celular"}})
        c << QString::fromUtf8("case when DOCREC.CLIENTE is not null then CADASTRO.%1 else CADDEST.%1 end as \"%2\"")
                 .arg(QString::fromUtf8(coluna), QString::fromUtf8(rotulo));
    return u' ' + c.join(QStringLiteral(", ")) + u',';
}

// The customer's billing and delivery address, contact and short name, the destination's alike;
// the delivery columns the document also has are named as the customer's.
QString EnderecosDoCliente()
{
    // The delivery columns get the suffix do cliente because the statement also selects every
    // column of the document, and a derived table cannot have two columns of one name. Billing and
    // contact columns keep their plain names. The aliases CLIENTE and CLIDEST must both be joined
    // by the caller.
    QStringList c;
    for (const char *coluna : {"ENDCOB", "NUMCOB", "COMPCOB", "BAIRROCOB", "CIDADECOB", "ESTADOCOB", "CEPCOB", "FONECOB", "CONTATOCOB", "SIGLACLI"})
        c << QString::fromUtf8("case when DOCREC.CLIENTE is not null then CLIENTE.%1 else CLIDEST.%1 end as %1").arg(QString::fromUtf8(coluna));
    for (const char *coluna : {"ENDENT", "NUMENT", "COMPENT", "BAIRROENT", "CIDADEENT", "ESTADOENT", "CEPENT", "FONEENT"})
        c << QString::fromUtf8("case when DOCREC.CLIENTE is not null then CLIENTE.%1 else CLIDEST.%1 end as \"%1 do cliente\"")
                 .arg(QString::fromUtf8(coluna));
    return u' ' + c.join(QStringLiteral(", ")) + u',';
}

// An item line's value and IPI, each cut to two decimals, with the product's columns.
QString ColunasDeValoresDoItem()
{
    return QString::fromUtf8(" cast(DOCRECIT.VALOR * DOCRECIT.QTDE * 100 as int) / 100.0 as \"Valor item\","
                             " cast(coalesce(DOCRECIT.IPI, 0) * DOCRECIT.QTDE * 100 as int) / 100.0 as \"Valor IPI\",");
}

}

// One invoice for goods and services together. It does not build on TEspelhoDocVenda: it keeps
// separate queries for goods, components and services, and adds the ISS summary and the ISS
// payable that the service invoice has.
TEspelhoDocVenNPS::TEspelhoDocVenNPS(QWidget *dono) : TEspelhoDocEmitido(dono, QStringLiteral("EspelhoDocVenNPS"), true)
{
    // The agreement is looked up from the customer's row or, when that gives none, from the
    // destination's, which is why both joins to the customer table come before it. The document's
    // own operation text wins over the CFOP's description unless it is empty.
    QStringList sql{
        QStringLiteral("select * from (select DOCREC.*, DocrecVendaX.*, OPERACAO.DESCOPE, CLIENTE.CLASSIFIC,"),
        CadastroDoCliente(),
        EnderecosDoCliente(),
        QString::fromUtf8(" \"Convênio\".Nome as NomeDoConvenio,"
                          " coalesce(nullif(DOCREC.\"NaturezaOperação\", ''), CODFIS.DESCCOD) as \"Descrição do Código Fiscal\","
                          " OBSERV.DESCOBS, DOCREC.DESPESAS as \"ISS retido na fonte\","),
        QStringLiteral(" case when coalesce(DOCREC.IRRF, 0) >= :IRRFMin then DOCREC.IRRF else 0 end as _IRRF,"
                       " ISSPAG.VALORLCTO as ISS, ISSPAG.DATAVENC as \"ISS Vencimento\""),
        QStringLiteral(" from DOCREC left outer join DocrecVendaX on DocrecVendaX.NUMINTX = DOCREC.NUMINT"
                       " left outer join OPERACAO on OPERACAO.OPERACAO = DOCREC.OPERACAO"),
        QStringLiteral(" left outer join CLIENTE on CLIENTE.CLIENTE = DOCREC.CLIENTE"
                       " left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCREC.CLIENTE"),
        QStringLiteral(" left outer join LOCAL LDEST on LDEST.LOCAL = DOCREC.DESTINO"
                       " left outer join TabelasQVR..CADASTRO CADDEST on CADDEST.NUMCAD = LDEST.NUMCAD"
                       " left outer join CLIENTE CLIDEST on CLIDEST.CLIENTE = LDEST.NUMCAD"),
        QString::fromUtf8(" left outer join \"Convênio\" on \"Convênio\".\"Número\" = coalesce(CLIENTE.\"Convênio\", CLIDEST.\"Convênio\")"
                          " left outer join TabelasQVR..CODFIS CODFIS on CODFIS.CODFIS = DOCREC.CODFIS"
                          " left outer join OBSERV on OBSERV.CODOBS = DOCREC.CODOBS"),
        QStringLiteral(" left outer join DOCPAG ISSPAG on ISSPAG.DespesaRec = DOCREC.NUMINT and ISSPAG.Tipo = 'ISS'"),
    };
    sql << Tipos(QStringLiteral("DOCREC"), {"Venda e Serviço"});
    // The body takes 11 lines and the rest up to 47 are fillers, so the slots at 48 and 49 keep
    // their indexes even if the body grows by a few lines. They stand after the where clause and
    // inside the derived table.
    Documentos.setSql(ComMarcas(sql, {{48, QStringLiteral("/*FILTRO AUXILIAR*/")}, {49, QString::fromUtf8("/*POSIÇÃO 49*/")}}));
    Documentos.paramByName(QStringLiteral("IRRFMin")).setValue(0.0);
    // the minimum from the company's parameters, read as the documents are
    Documentos.beforeOpen.chain([this](db::Dataset &d) {
        // Without a connection the parameter keeps the 0.0 set above, so the statement still has a
        // value for it.
        if (!ModuloDados || !ModuloDados->Empresa.isConnected())
            return;
        db::Dataset parametros;
        parametros.setConnection(&ModuloDados->Empresa);
        parametros.setLockType(db::LockType::ReadOnly);
        parametros.setSql(QStringLiteral("select IRRFMin from PARFN"));
        parametros.open();
        // An empty parameter table counts as a minimum of 0, and no IRRF is then suppressed for
        // being small. Reading it in beforeOpen means a change in the parameters is picked up the
        // next time the documents are opened.
        d.paramByName(QStringLiteral("IRRFMin")).setValue(parametros.isEmpty() ? 0.0 : parametros.field(0).asFloat());
    });
    // A common ending that stops inside the where clause, so each detail appends its own
    // conditions and order starting with and. Those that test REF.Tipo also drop an item without a
    // product row, although the join itself would keep it.
    const QString itens = QString::fromUtf8(
        " from DOCRECIT left outer join REF on REF.NUMREF = DOCRECIT.NUMREF where DOCRECIT.NUMINT = :NUMINT");
    // Goods that are not components. The tax situation becomes 20 when the document's reduced-base
    // flag is S and the item has a reduction above zero; in every other case, a null reduction
    // included, the product's own code is printed.
    Detalhe(Itens, QStringLiteral("frpItens"),
            {QString::fromUtf8("select DOCRECIT.NUMESP, DOCRECIT.COMPLEMENT, DOCRECIT.COMPLEMENTO, DOCRECIT.QTDE, DOCRECIT.VALOR,"
                               " DOCRECIT.PEDIDO, DOCRECIT.ALIQICMS, DOCRECIT.REDICMS as \"Redução de Aliquota do Item\","),
             ColunasDeValoresDoItem(),
             QString::fromUtf8(" case when :BaseCalculoICMSReduzida = 'S' and coalesce(DOCRECIT.REDICMS, 0) > 0 then '20' else REF.CodICMS end"
                               " as \"CódigoSituaçãoTributária\", DOCRECIT.\"ValorUnitárioSemIsenção\", REF.*"),
             itens + QStringLiteral(" and REF.Tipo = 'G' and coalesce(DOCRECIT.Componente, 'N') <> 'S' order by DOCRECIT.ID_ITEM")});
    Detalhe(Componentes, QStringLiteral("frpComponentes"),
            {QStringLiteral("select DOCRECIT.ID_ITEM, DOCRECIT.QTDE, DOCRECIT.VALOR,"), ColunasDeValoresDoItem() + QStringLiteral(" REF.*"),
             itens + QStringLiteral(" and DOCRECIT.Componente = 'S' order by DOCRECIT.ID_ITEM")});
    // Services by product type S. The same product type decides between this list and the goods,
    // so an item appears in one of the two, not in both.
    Detalhe(ItensServico, QStringLiteral("frpItensServico"),
            {QString::fromUtf8("select DOCRECIT.*, REF.IDENT as \"Serviço\", REF.Unidade as Unidade, REF.ISS as \"AlíquotaISS\""),
             itens + QStringLiteral(" and REF.Tipo = 'S' order by DOCRECIT.ID_ITEM")});
    Detalhe(ISSporAliquota, QStringLiteral("frpISSporAliquota"), ISSporAliquotaDe(QStringLiteral("DOCREC")));
    // Each code's place among the document's, from 1 in ascending order.
    Detalhe(CodigoIPI, QStringLiteral("frpCodigoIPI"),
            {QStringLiteral("select c.CODIPI, (select count(distinct r2.Codipi) from DOCRECIT i2 inner join REF r2 on r2.NUMREF = i2.NUMREF"
                            " where i2.NUMINT = :NUMINT and r2.Codipi <= c.CODIPI) as ID"),
             QStringLiteral(" from (select distinct REF.Codipi as CODIPI from DOCRECIT inner join REF on REF.NUMREF = DOCRECIT.NUMREF"
                            " where DOCRECIT.NUMINT = :NUMINT and REF.Codipi is not null) c order by c.CODIPI")});
    // One handler for the three lists, so the code list follows whichever of them the report is
    // walking.
    for (db::Dataset *d : {&Itens, &Componentes, &ItensServico})
        d->afterScroll.chain([this](db::Dataset &itens) { ExecutarAoMovimentarItens(itens); });
    Detalhe(Vencimentos, QStringLiteral("frpVencimentos"), VencimentosDoReceber());
    Detalhe(Categorias, QStringLiteral("frpCategorias"), CategoriasDoReceber());
    Detalhe(CentrosDeCusto, QStringLiteral("frpCentrosDeCusto"), CentrosDeCustoDoReceber());
    Detalhe(Contabil, QStringLiteral("frpContabil"), ContabilDoReceber());
    Detalhe(Transportadora, QStringLiteral("frpTransportadora"), TransportadoraDoDocumento());
    Detalhe(Vendedores, QStringLiteral("frpVendedores"),
            {QStringLiteral("select DOCRECVND.VENDEDOR, CADASTRO.NOMECAD from DOCRECVND left outer join TabelasQVR..CADASTRO CADASTRO"
                            " on CADASTRO.NUMCAD = DOCRECVND.VENDEDOR where DOCRECVND.NUMINT = :NUMINT order by DOCRECVND.Id_item")});
    // Sorted by code, without the extra column that puts the document's own CFOP first in
    // TEspelhoDocVenda. The two halves of the union must therefore keep the same two columns in
    // the same order.
    Detalhe(CodigosFiscais, QStringLiteral("frpCodigosFiscais"),
            {QString::fromUtf8("select * from (select DOCREC.CODFIS as codfis, coalesce(nullif(DOCREC.\"NaturezaOperação\", ''), CF.DESCCOD)"
                               " as Desccod from DOCREC left outer join TabelasQVR..CODFIS CF on CF.CODFIS = DOCREC.CODFIS"
                               " where DOCREC.NUMINT = :NUMINT and DOCREC.CODFIS is not null"),
             QStringLiteral(" union select DOCRECIT.CODFIS as codfis, CF.DESCCOD as Desccod from DOCRECIT left outer join"
                            " TabelasQVR..CODFIS CF on CF.CODFIS = DOCRECIT.CODFIS"
                            " where DOCRECIT.NUMINT = :NUMINT and DOCRECIT.CODFIS is not null) c order by codfis")});
    Layout(QString::fromUtf8("Nota de venda de produto e serviço"));
}

void TEspelhoDocVenNPS::ExecutarAoMovimentarItens(db::Dataset &itens)
{
    // The column is looked up by name and may be missing, since the handler also serves a list
    // that does not select the product's code. In that case, or at the end of the list, the code
    // list keeps its position.
    const db::Field *codigo = itens.findField(QStringLiteral("Codipi"));
    if (!codigo || itens.eof() || !CodigoIPI.isActive())
        return;
    CodigoIPI.locate(QStringLiteral("CODIPI"), codigo->value());
}

namespace {

// Sender, recipient and consignee: the customer's short name, addresses and phones and the
// registration's, each label ending in the party's role.
QString ParteDoConhecimento(const QString &tabela, const QString &papel)
{
    // The prefix letter tells the two sources of a party apart: for REM, CREM is the customer row
    // and KREM the registration. A column becomes, for example, SIGLACLI do remetente. The aliases
    // are made by JuncaoDaParte, so both functions have to get the same short table name.
    QStringList c;
    for (const char *coluna : {"SIGLACLI", "ENDCOB", "NUMCOB", "BAIRROCOB", "CIDADECOB", "ESTADOCOB", "CEPCOB", "FONECOB", "ENDENT", "NUMENT",
                               "BAIRROENT", "CIDADEENT", "ESTADOENT", "CEPENT", "FONEENT"})
        c << QString::fromUtf8("C%1.%2 as \"%2 %3\"").arg(tabela, QString::fromUtf8(coluna), papel);
    for (const char *coluna : {"NOMECAD", "ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "TELEFONE", "CIDADE", "ESTADO", "CEP", "FAX", "CGCCPF",
                               "INSCEST"})
        c << QString::fromUtf8("K%1.%2 as \"%2 %3\"").arg(tabela, QString::fromUtf8(coluna), papel);
    return u' ' + c.join(QStringLiteral(", ")) + u',';
}

// Joins customer and registration on the same document column, REMETENTE for REM. Outer joins keep
// a transport document in which one of the parties is not filled in.
QString JuncaoDaParte(const QString &tabela, const char *coluna)
{
    return QStringLiteral(" left outer join CLIENTE C%1 on C%1.CLIENTE = DOCREC.%2 left outer join TabelasQVR..CADASTRO K%1 on K%1.NUMCAD = DOCREC.%2")
        .arg(tabela, QString::fromLatin1(coluna));
}

}

// Transport document with three parties besides the customer, its vehicles, driver and linked
// invoices. The numbers of those invoices are also gathered into one report variable each time the
// main query moves.
TEspelhoDocVenCT::TEspelhoDocVenCT(QWidget *dono) : TEspelhoDocEmitido(dono, QStringLiteral("EspelhoDocVenCT"), false)
{
    // The subquery on Romaneioit is distinct so that a document listed on several lines of one
    // Romaneio is not printed several times; one listed under two different values gives two rows.
    QStringList sql{
        QString::fromUtf8("select * from (select DOCREC.*, DOCRECConTrpX.*, ROM.Romaneio as Romaneio, CADASTRO.NOMECAD as \"Nome do Cliente\","
                          " CADASTRO.CGCCPF as \"CNPJ ou CPF\","),
        ParteDoConhecimento(QStringLiteral("REM"), QStringLiteral("do remetente")),
        ParteDoConhecimento(QStringLiteral("DES"), QString::fromUtf8("do destinatário")),
        ParteDoConhecimento(QStringLiteral("CON"), QString::fromUtf8("do consignatário")),
        QString::fromUtf8(" CODFIS.DESCCOD as \"Descrição do Código Fiscal\", OBSERV.DESCOBS as \"Descrição da Observação\""),
        QStringLiteral(" from DOCREC left outer join DOCRECConTrpX on DOCRECConTrpX.NUMINTX = DOCREC.NUMINT"
                       " left outer join (select distinct NUMINT, Romaneio from Romaneioit) ROM on ROM.NUMINT = DOCREC.NUMINT"
                       " left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCREC.CLIENTE"),
        JuncaoDaParte(QStringLiteral("REM"), "REMETENTE") + JuncaoDaParte(QStringLiteral("DES"), "DESTINAT") +
            JuncaoDaParte(QStringLiteral("CON"), "CONSIGNAT"),
        QStringLiteral(" left outer join TabelasQVR..CODFIS CODFIS on CODFIS.CODFIS = DOCREC.CODFIS left outer join OBSERV on OBSERV.CODOBS = DOCREC.CODOBS"),
    };
    sql << Tipos(QStringLiteral("DOCREC"), {"Conhecimento de transporte"});
    // Fixed slots far behind the nine lines of the body: everything up to 112 is filler, and the
    // closing of the derived table follows at 115.
    Documentos.setSql(ComMarcas(sql, {{113, QStringLiteral("/*FILTRO AUXILIAR*/")}, {114, QString::fromUtf8("/*POSIÇÃO 114*/")}}));
    Detalhe(NFsVinculadas, QStringLiteral("frpNFsVinculadas"),
            {QString::fromUtf8("select docori.CODDOC as \"Código do documento\", docori.* from docori"),
             QStringLiteral(" left outer join TabelasQVR..DOCUMENT DOCUMENT on DOCUMENT.CODDOC = docori.CODDOC"),
             QString::fromUtf8(" where docori.NUMINT = :NUMINT order by \"Código do documento\", docori.NUMDOC, docori.SERDOC")});
    Detalhe(CentrosDeCusto, QStringLiteral("frpCentrosDeCusto"), CentrosDeCustoDoReceber());
    Detalhe(Categorias, QStringLiteral("frpCategorias"), CategoriasDoReceber());
    Detalhe(Vencimentos, QStringLiteral("frpVencimentos"), VencimentosDoReceber());
    Detalhe(Contabil, QStringLiteral("frpContabil"), ContabilDoReceber());
    Detalhe(Transportadora, QStringLiteral("frpTransportadora"), TransportadoraDoDocumento());
    Detalhe(VeiculoPrincipal, QStringLiteral("frpVeiculoPrincipal"), VeiculoComProprietario("Veiculo"));
    Detalhe(VeiculoAgregado, QStringLiteral("frpVeiculoAgregado"), VeiculoComProprietario("VeiculoAgregado"));
    Detalhe(Motorista, QStringLiteral("frpMotorista"), {QStringLiteral("select * from TabelasQVR..CADASTRO where NUMCAD = :CodMotorista")});
    // The branch's registration; its certificate and mail passwords stay out of the printout.
    Detalhe(Filial, QStringLiteral("frpFilial"),
            {QString::fromUtf8("select FILIAL.FILIAL, FILIAL.DESCFIL, FILIAL.Fantasia, FILIAL.ENDERECO, FILIAL.NUMERO, FILIAL.COMPLEMENT,"
                               " FILIAL.BAIRRO, FILIAL.CEP, FILIAL.ESTADO, FILIAL.CIDADE, FILIAL.\"País\", FILIAL.TELEFONE, FILIAL.FAX,"
                               " FILIAL.CONTATO, FILIAL.ESTAB, FILIAL.INCEST, FILIAL.\"InscriçãoMunicipal\", FILIAL.CNAE, FILIAL.RNTRCCTE,"
                               " FILIAL.SeguradoraCTE, FILIAL.\"ApóliceCTE\", FILIAL.Email"),
             QStringLiteral(" from LOCAL inner join FILIAL on FILIAL.FILIAL = LOCAL.FILIAL where LOCAL.LOCAL = :LOCAL")});
    // Both events are needed for the variable to match the current document from the first row on:
    // one covers the opening of the query and the other every later move.
    Documentos.afterScroll.chain([this](db::Dataset &) { DocumentosAfterScroll(); });
    Documentos.afterOpen.chain([this](db::Dataset &) { DocumentosAfterScroll(); });
    Layout(QStringLiteral("Conhecimento de transporte"));
}

// Rebuilds the list of linked document numbers for the current row, for example 101;102;103. A
// document without links gives an empty text.
void TEspelhoDocVenCT::DocumentosAfterScroll()
{
    // A typed value, never an expression made of the numbers.
    QStringList numeros;
    if (Documentos.isActive() && !Documentos.eof()) {
        // Closed and opened again so that the rows belong to the document just reached; an open
        // query would otherwise still be on the links of the one before.
        NFsVinculadas.close();
        NFsVinculadas.paramByName(QStringLiteral("NUMINT")).setValue(Documentos.fieldByName(QStringLiteral("NUMINT")).value());
        NFsVinculadas.open();
        for (NFsVinculadas.first(); !NFsVinculadas.eof(); NFsVinculadas.next())
            numeros << NFsVinculadas.fieldByName(QStringLiteral("NUMDOC")).asString();
    }
    // Set outside the condition on purpose of the rule that the variable never outlives its
    // document: with the query closed or at its end it becomes empty instead of keeping the last
    // list.
    Relatorio.variables().setValue(QStringLiteral("DocumentosVinculados"), numeros.join(u';'));
}

// Goods issued for internal use. The statement is written out in full because it prints the
// place's and the document kind's descriptions and takes all the document's columns. The window
// neither installs a numbering routine nor registers anything for this mode.
TEspelhoDocSaidaConsumo::TEspelhoDocSaidaConsumo(QWidget *dono)
    : TEspelhoDocEmitido(dono, QStringLiteral("EspelhoDocSaidaConsumo"), false)
{
    // The requester's name and CNPJ stay beside the document's own columns: the text models
    // print them.
    Documentos.setSql(QStringList{
        QString::fromUtf8("select * from (select DOCREC.*, LOCAL.DESCLOC as Descloc, DOCUMENT.DESCDOC as Descdoc,"
                          " CADASTRO.NOMECAD as \"Nome do Cliente\", CADASTRO.CGCCPF as \"CNPJ ou CPF\""),
        QStringLiteral(" from DOCREC left outer join LOCAL on LOCAL.LOCAL = DOCREC.LOCAL"
                       " left outer join TabelasQVR..DOCUMENT DOCUMENT on DOCUMENT.CODDOC = DOCREC.CODDOC"
                       " left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCREC.CLIENTE"),
        QString::fromUtf8(" where DOCREC.Tipo = 'Saída'"),
        QStringLiteral("/*FILTRO AUXILIAR*/"),
        QStringLiteral(") t"),
        QStringLiteral("/*WHERE*/"),
    });
    // An item without an asset has the asset's columns empty.
    Detalhe(Itens, QStringLiteral("frpItens"),
            {QString::fromUtf8("select DOCRECIT.ID_ITEM, DOCRECIT.COMPLEMENT, DOCRECIT.COMPLEMENTO, DOCRECIT.QTDE, DOCRECIT.VALOR, REF.*,"
                               " BENS.NUMBEM as Numbem, BENS.DESRESBEM as \"Descrição resumida do bem\","
                               " BENS.DESBEM as \"Descrição completa do bem\""),
             QStringLiteral(" from DOCRECIT left outer join REF on REF.NUMREF = DOCRECIT.NUMREF left outer join BENS on BENS.NUMBEM = DOCRECIT.BEM"),
             QStringLiteral(" where DOCRECIT.NUMINT = :NUMINT order by DOCRECIT.ID_ITEM")});
    Detalhe(Categorias, QStringLiteral("frpCategorias"), CategoriasDoReceber());
    Detalhe(CentrosDeCusto, QStringLiteral("frpCentrosDeCusto"), CentrosDeCustoDoReceber());
    Detalhe(Contabil, QStringLiteral("frpContabil"), ContabilDoReceber());
    // One format shared by the issue and exit dates. The columns pass the bare date field and
    // leave its appearance to this format, unlike the amounts, which are formatted in their
    // expressions.
    const report::DisplayFormat dia = report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy"));
    // Builds its own set of columns instead of calling Layout, since place, exit date and item
    // total are printed too. The widths add up to the 700 of the title, so a new column has to
    // take its room from the others.
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QString::fromUtf8("Espelho de saída para consumo"), 700);
    modelos::Colunas(pagina, QStringLiteral("frpCampos"),
                     {
                         {"Emissao", "Emissão", QStringLiteral("[frpCampos.\"DATAEMI\"]"), 70, dia},
                         {"Local", "Local", QStringLiteral("[frpCampos.\"LOCAL\"] - [frpCampos.\"Descloc\"]"), 190},
                         {"Documento", "Documento", QStringLiteral("[frpCampos.\"CODDOC\"] [frpCampos.\"NUMDOC\"] [frpCampos.\"SERDOC\"]"), 120},
                         {"Saida", "Saída", QStringLiteral("[frpCampos.\"DATSAI\"]"), 70, dia},
                         {"Itens", "Itens", QStringLiteral("[FORMATFLOAT('#,##0.00', [frpCampos.\"TOTITENS\"])]"), 90},
                         {"Valor", "Valor", QStringLiteral("[FORMATFLOAT('#,##0.00', [frpCampos.\"VALORLCTO\"])]"), 90},
                         {"Interno", "Interno", QStringLiteral("[frpCampos.\"NUMINT\"]"), 70},
                     });
}

// Receipt for scholarship payments, read from the payables of the two types below. The amounts are
// repeated under the labels used for the self-employed receipt, so the memo expressions can use
// Valor Bruto and Valor Líquido.
TEspelhoDocSerBolsa::TEspelhoDocSerBolsa(QWidget *dono) : TEspelhoDocEmitido(dono, QStringLiteral("EspelhoDocSerBolsa"), false)
{
    QStringList sql{
        QString::fromUtf8("select * from (select distinct DOCPAG.NUMINT, DOCPAG.Tipo, DOCPAG.CODDOC, DOCPAG.NUMDOC, DOCPAG.SERDOC,"
                          " DOCPAG.FORNECEDOR, DOCPAG.FORNECEDOR as \"Autônomo\", DOCPAG.OPERACAO, DOCPAG.DATAEMI, DOCPAG.VALOR,"
                          " DOCPAG.DATAVENC, DOCPAG.SITPGTO, DOCPAG.FILIAL, DOCPAG.CODCONTA, DOCPAG.HISTORICO, DOCPAG.LOCAL,"),
        QString::fromUtf8(" DOCPAG.TOTITENS, DOCPAG.VALORLCTO, DOCPAG.TOTITENS as \"Valor Bruto\", DOCPAG.VALORLCTO as \"Valor Líquido\","
                          " DOCPAG.VALOR as Entrada, DOCPAG.IRRF, DOCPAG.RegistroDeEntrada, DOCPAG.DESPESAS,"),
        DespesaDoRPA("IRRF", "Valor IRRF", "IRRF Vencimento"),
        QString::fromUtf8(" CADASTRO.NOMECAD as \"Nome do Cliente\", CADASTRO.NOMECAD as \"Nome do Autônomo\","
                          " CADASTRO.IDENT as \"Identificação do Autônomo\", CADASTRO.CGCCPF as CPF, CADASTRO.TELEFONE, CADASTRO.FAX,"
                          " CADASTRO.ENDERECO, CADASTRO.NUMERO, CADASTRO.COMPLEMENTO, CADASTRO.BAIRRO, CADASTRO.CIDADE, CADASTRO.ESTADO,"
                          " CADASTRO.CEP, CADASTRO.EMAIL, CADASTRO.INSCEST as RG"),
        QStringLiteral(" from DOCPAG left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR"),
    };
    // The where clause comes right behind the from clause and ends the body, so a numbering
    // condition inserted before the closing line continues it with AND.
    sql << Tipos(QStringLiteral("DOCPAG"), {"BolsaComIRRF", "BolsaSemIRRF"});
    Documentos.setSql(ComMarcas(sql, {}));
    Detalhe(Vencimentos, QStringLiteral("frpVencimentos"), {QStringLiteral("select * from DOCPAGVC where NUMINT = :NUMINT order by DATAVENC")});
    Detalhe(Itens, QStringLiteral("frpItens"),
            {QString::fromUtf8("select DOCPAGIT.*, REF.IDENT as \"Serviço\", REF.Unidade as Unidade"),
             QStringLiteral(" from DOCPAGIT left outer join REF on REF.NUMREF = DOCPAGIT.NUMREF where DOCPAGIT.NUMINT = :NUMINT order by DOCPAGIT.ID_ITEM")});
    Detalhe(Contabil, QStringLiteral("frpContabil"),
            {QString::fromUtf8("select LCBA2HDR.Data, LCBA2.* from LCBA2HDR inner join LCBA2 on LCBA2.A02_NUMLCT = LCBA2HDR.NUMLCT"
                               " where LCBA2HDR.ChaveDocpag = :NUMINT and LCBA2HDR.Tipo = 'Provisão' order by LCBA2.ID")});
    Detalhe(Categorias, QStringLiteral("frpCategorias"),
            {QStringLiteral("select DOCPAGEV.CONTAEV, EVENTO.DESCEVENTO, DOCPAGEV.VALOR from DOCPAGEV"
                            " left outer join EVENTO on EVENTO.CONTAEV = DOCPAGEV.CONTAEV where DOCPAGEV.NUMDOC = :NUMINT order by DOCPAGEV.CONTAEV")});
    // Two copies of the receipt, one page a document; the service is the first item's text.
    Relatorio.clearPages();
    report::Page &pagina = Relatorio.addPage();
    // The band is as tall as the two copies together, 600 for twice 300, and starts a new page,
    // which gives one sheet per document.
    report::Band &recibo = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndRecibo"), QRectF(0, 0, 700, 600));
    recibo.setDataset(QStringLiteral("frpCampos"));
    recibo.setStartNewPage(true);
    for (int via = 1; via <= 2; ++via) {
        // Copy 1 starts at 0 and copy 2 at 300, so the CPF line at offset 90 lands at 90 and 390.
        // All offsets have to stay below 300, or the first copy would run into the second.
        const double y = (via - 1) * 300.0;
        const QString n = QString::number(via);
        // Adds the copy's number to the name, giving memCPF1 and memCPF2, since one band holds
        // both. The memo is returned so that single ones can be given a stretch or a date format.
        const auto memo = [&](const char *nome, double dy, double x, double largura, const QString &texto) {
            report::Memo &m = recibo.addMemo(QString::fromLatin1(nome) + n, QRectF(x, y + dy, largura, 14), texto);
            m.setWordWrap(true);
            return &m;
        };
        memo("memVia", 0, 600, 100, QString::fromUtf8("%1ª Via").arg(via));
        memo("memTituloRPA", 0, 0, 500, QString::fromUtf8("RECIBO DE PAGAMENTO A AUTÔNOMO - RPA"));
        // The mask pads the number with zeros to six digits: 42 prints as 000042, and a longer
        // number prints in full.
        memo("memNumeroRPA", 18, 0, 200, QString::fromUtf8("Nº [FORMATFLOAT('000000', [frpCampos.\"NUMDOC\"])]"));
        memo("memDocumentoRPA", 18, 200, 300, QStringLiteral("Documento: [frpCampos.\"CODDOC\"] [frpCampos.\"NUMDOC\"]"));
        // NomeEmpresa and CNPJEmpresa are report variables that the window fills for this mode
        // before the print. The text may need more than one line, so this memo is the one allowed
        // to stretch.
        memo("memTextoRPA", 40, 0, 700,
             QString::fromUtf8("Recebi de [NomeEmpresa], CNPJ [CNPJEmpresa], pela prestação do serviço [frpItens.\"COMPLEMENT\"], a importância"
                               " de [EXTENSO([frpCampos.\"Valor Bruto\"], 256, 0)]."))
            ->setStretch(true);
        memo("memCPF", 90, 0, 350, QStringLiteral("CPF: [frpCampos.\"CPF\"]"));
        memo("memRG", 90, 350, 350, QStringLiteral("RG: [frpCampos.\"RG\"]"));
        memo("memValorServico", 115, 0, 350, QString::fromUtf8("Valor do serviço: [FORMATFLOAT('#,##0.00', [frpCampos.\"Valor Bruto\"])]"));
        // The discounts are not read from a column but taken as gross minus net: 1000.00 and
        // 850.00 give 150.00, whatever the deductions were. The IRRF on the next line is part of
        // that difference, not an addition to it.
        memo("memDescontos", 130, 0, 350,
             QString::fromUtf8("Descontos: [FORMATFLOAT('#,##0.00', [frpCampos.\"Valor Bruto\"] - [frpCampos.\"Valor Líquido\"])]"));
        memo("memIRRFRPA", 145, 0, 350, QString::fromUtf8("IRRF: [FORMATFLOAT('#,##0.00', [frpCampos.\"Valor IRRF\"])]"));
        memo("memLiquido", 160, 0, 350, QString::fromUtf8("Valor líquido: [FORMATFLOAT('#,##0.00', [frpCampos.\"Valor Líquido\"])]"));
        // a receipt without issue date prints none
        memo("memDataRPA", 190, 0, 350, QStringLiteral("[frpCampos.\"DATAEMI\"]"))->setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
        memo("memAssinatura", 220, 0, 700, QStringLiteral("______________________________________ [frpCampos.\"Nome do Autônomo\"]"));
        memo("memEnderecoRPA", 236, 0, 700,
             QStringLiteral("[frpCampos.\"ENDERECO\"] [frpCampos.\"NUMERO\"] [frpCampos.\"BAIRRO\"] [frpCampos.\"CIDADE\"] [frpCampos.\"ESTADO\"]"));
    }
}

namespace sf {

namespace {

// Tables A and B: caption, stored options, text-layout kind and the numbering controls.
const ModoDeEmissao kModosDeEmissao[] = {
    {0, "Emissão de nota de serviço", "", true, 'S', 'S', 'S', nullptr, -1},
    {1, "Emissão de RPA", "RPA", true, 'S', 'S', 'N', nullptr, -1},
    {2, "Emissão de cobrança para nota de vencimento único", "Cobranca", false, 'N', '-', 'N', nullptr, -1},
    {3, "Etiqueta para cobrança", "Etiqueta", false, 'N', '-', 'N', nullptr, -1},
    {4, "Etiqueta para cobrança por cliente", "EtqCli", false, 'N', '-', 'N', nullptr, -1},
    {5, "Emissão de nota de saída de produto", "NP", true, 'S', 'E', 'O',
     "select Tipo,NUMINT,CODDOC,NUMDOC,SERDOC,CLIENTE,DATAEMI,LOCAL,OPERACAO from docrec where numint=-1", -1},
    {6, "Emissão de nota de entrada de produto", "NPE", true, 'S', 'E', 'O',
     "select Tipo,NUMINT,CODDOC,NUMDOC,SERDOC,FORNECEDOR,DATAEMI,LOCAL,OPERACAO from docpag where numint=-1", -1},
    {7, "Reimpressão de nota de saída de produto", "NPReImp", true, 'N', '-', 'N',
     "select Tipo,NUMINT,CODDOC,NUMDOC,SERDOC,CLIENTE,DATAEMI,LOCAL,OPERACAO from docrec where numint=-1", 43},
    {8, "Reimpressão de nota de entrada de produto", "NPEReImp", true, 'N', '-', 'N',
     "select Tipo,NUMINT,CODDOC,NUMDOC,SERDOC,FORNECEDOR,DATAEMI,LOCAL,OPERACAO from docpag where numint=-1", 43},
    {9, "Emissão de conhecimento de transporte", "CT", true, 'S', 'S', 'N',
     "select * from( select Romaneioit.Romaneio as Romaneio,Tipo,Docrec.NUMINT,Docrec.CODDOC,Docrec.NUMDOC,Docrec.SERDOC,CLIENTE,REMETENTE,"
     "DESTINAT,Docrec.DATAEMI,LOCAL,OPERACAO from docrec left outer join Romaneioit on Docrec.Numint=Romaneioit.Numint"
     " where Docrec.numint=-1 )t",
     -1},
    {10, "Emissão de espelho de saída para consumo", "Consumo", true, 'N', '-', 'N',
     "select Tipo,NUMINT,CODDOC,NUMDOC,SERDOC,DATAEMI,LOCAL,OPERACAO from docrec where numint=-1", -1},
    {11, "Emissão de nota de transferência", "TRF", true, 'S', 'E', 'O',
     "select Tipo,NUMINT,CODDOC,NUMDOC,SERDOC,CLIENTE,DATAEMI,LOCAL,OPERACAO from docrec where numint=-1", -1},
    {12, "Reimpressão de nota de transferência", "TRFReImp", true, 'N', '-', 'N',
     "select Tipo,NUMINT,CODDOC,NUMDOC,SERDOC,CLIENTE,DATAEMI,LOCAL,OPERACAO from docrec where numint=-1", 43},
    {13, "Emissão de cobrança numerada", "Cobranca", false, 'S', 'S', 'N', nullptr, -1},
    {14, "Emissão de nota de retorno de venda", "RetornoVenda", true, 'S', 'E', 'O',
     "select Tipo,NUMINT,CODDOC,NUMDOC,SERDOC,CLIENTE,DATAEMI,LOCAL,OPERACAO from docrec where numint=-1", -1},
    {15, "Emissão de comprovante de pagamento de bolsa", "Bolsa", true, 'S', 'S', 'N', nullptr, -1},
    {16, "Emissão de nota de venda de produto e serviço", "NPS", true, 'S', 'E', 'S',
     "select Tipo,NUMINT,CODDOC,NUMDOC,SERDOC,CLIENTE,DATAEMI,LOCAL,OPERACAO from docrec where numint=-1", -1},
};

// Replaces within single lines, so a text that runs over two lines is not found. Matching respects
// case unless told otherwise, which is what lets CLIENTE be replaced while the label Nome do
// Cliente stays.
void Substituir(db::Dataset &d, const QString &de, const QString &para, Qt::CaseSensitivity caixa = Qt::CaseSensitive)
{
    QStringList sql = d.sql();
    for (QString &linha : sql)
        linha.replace(de, para, caixa);
    d.setSql(sql);
}

} // namespace

// Searches by the stored mode number and not by position, so the order of the table does not
// matter. The reference points into a constant table and stays valid for the whole run. An unknown
// mode raises an exception, so callers need not test the result.
const ModoDeEmissao &ModoDeEmissaoDe(int modo)
{
    for (const ModoDeEmissao &m : kModosDeEmissao)
        if (m.Modo == modo)
            return m;
    throw EErro(QStringLiteral("Modo de emissão desconhecido: %1").arg(modo));
}

// Creates a new form for the mode. With a null parent the caller owns it, as the window's field
// list does with a unique_ptr. Reprints share the form of the issue they repeat, because the
// condition on numbered documents is added later by the window.
TEspelhoDocEmitido *CriarFormaDoModo(int modo, QWidget *dono)
{
    switch (modo) {
    case 0: return new TEspelhoDocSerNS(dono);
    case 1: return new TEspelhoDocSerRPA(dono);
    case 2:
    case 13: return new TEspelhoDocSerCobranca(dono);
    case 3: return new TEspelhoDocSerEtiqueta(dono);
    case 4: {
        auto *forma = new TEspelhoDocSerEtiqueta(dono);
        // The customer statement takes the place of the invoice statement, so everything that
        // works on Documentos prints one label per customer. From here on that query has no
        // document number, which mode 4 is excepted for elsewhere.
        forma->Documentos.setSql(forma->Clientes.sql());
        return forma;
    }
    case 5:
    case 7: return new TEspelhoDocVenNP(dono);
    case 6:
    case 8: {
        auto *forma = new TEspelhoDocVenNP(dono);
        // The rewrite works on the finished sale form and has to come before the window changes
        // the statement, because it overwrites lines by index.
        ReescreverParaEntrada(*forma);
        return forma;
    }
    case 9: return new TEspelhoDocVenCT(dono);
    case 10: return new TEspelhoDocSaidaConsumo(dono);
    case 11:
    case 12: return new TEspelhoDocVenTRF(dono);
    case 14: return new TEspelhoDocVenRetornoVenda(dono);
    case 15: return new TEspelhoDocSerBolsa(dono);
    case 16: return new TEspelhoDocVenNPS(dono);
    }
    throw EErro(QStringLiteral("Modo de emissão desconhecido: %1").arg(modo));
}

// Turns the sale form into the entry form by text replacement: receivable tables become payable
// ones and the customer becomes the supplier. It depends on the exact line layout of
// DocumentosDaNotaDeVenda and must run once, on a form fresh from its constructor.
void ReescreverParaEntrada(TEspelhoDocVenNP &forma)
{
    db::Dataset &d = forma.Documentos;
    // The customer class goes first, while it can still be recognised; after the next replacements
    // it would read FORNEC.CLASSIFIC.
    Substituir(d, QStringLiteral("CLIENTE.CLASSIFIC,"), QStringLiteral(" "));
    Substituir(d, QStringLiteral("DOCREC"), QStringLiteral("DOCPAG"));
    Substituir(d, QStringLiteral(",DocrecVendaX.*,"), QStringLiteral(","), Qt::CaseInsensitive);
    // The order of these three matters. CLIENTE.CLIENTE first becomes FORNEC.CLIENTE and then
    // FORNEC.FORNECEDOR, and DOCPAG.CLIENTE becomes DOCPAG.FORNECEDOR; what is left is the bare
    // table name, which becomes FORNEC. Replacing the bare word first would turn the column names
    // into FORNEC as well.
    Substituir(d, QStringLiteral("CLIENTE."), QStringLiteral("FORNEC."));
    Substituir(d, QStringLiteral(".CLIENTE"), QStringLiteral(".FORNECEDOR"));
    Substituir(d, QStringLiteral("CLIENTE"), QStringLiteral("FORNEC"));
    Substituir(d, QStringLiteral("SIGLACLI"), QStringLiteral("SIGLAFOR"));
    // Both arms of the customer-or-destination choice now read CADASTRO, so nothing refers to the
    // destination's person any longer and its joins at 36 to 38 can be cleared below.
    Substituir(d, QStringLiteral("CadLocalExterno"), QStringLiteral("CADASTRO"));
    Substituir(d, QStringLiteral("CliLocalExterno"), QStringLiteral("FORNEC"));
    QStringList sql = d.sql();
    // Lines are emptied, not removed, so the indexes used further down and by the window stay as
    // they were.
    for (int i = 15; i <= 28; ++i)
        sql[i].clear();
    // An entry keeps no exit date nor freight payer of its own: the layout prints them empty.
    sql[28] = QStringLiteral(" null as DATSAI, null as RESPFRETE,");
    // Completes the join whose line at 33 ends in on, so this line holds just the condition.
    sql[34] = QStringLiteral("DOCPAG.FORNECEDOR = FORNEC.FORNECEDOR");
    for (int i = 36; i <= 38; ++i)
        sql[i].clear();
    // Entries have their own set of types, which replaces the one passed for the sale. The outer
    // parentheses keep a condition added at 43 applied to all of them.
    sql[41] = QString::fromUtf8("(DOCPAG.Tipo = 'Entrada' or DOCPAG.Tipo = 'Simples remessa' or DOCPAG.Tipo = 'Simples remessa não tributada' or "
                                "DOCPAG.Tipo = 'Nota complementar')");
    // The columns left after the address lines still end in a comma: the last one closes them.
    d.setSql(sql);
    // Case is ignored because the table name may be written in either way in a detail. DOCRECIT
    // turns into DOCPAGIT by the same replacement, as the names share their beginning.
    Substituir(forma.Itens, QStringLiteral("DOCREC"), QStringLiteral("DOCPAG"), Qt::CaseInsensitive);
    Substituir(forma.Itens, QStringLiteral("ProdutoAuxiliar"), QStringLiteral("NUMREF"), Qt::CaseInsensitive);
    for (db::Dataset *d : {&forma.CodigoIPI, &forma.ItensGrupo, &forma.CodigoIPIGrupo})
        Substituir(*d, QStringLiteral("DOCREC"), QStringLiteral("DOCPAG"), Qt::CaseInsensitive);
    // The supplier's class never halves the grouped values.
    Substituir(forma.ItensGrupo, QStringLiteral("CLIENTE.CLASSIFIC = 'B'"), QStringLiteral("1 = 0"));
    // Possible because the test on the class was replaced just before and held the only other use
    // of the join. The text to remove already says DOCPAG, so this has to follow the replacement
    // of the table names.
    Substituir(forma.ItensGrupo, QStringLiteral(" left outer join CLIENTE on CLIENTE.CLIENTE = DOCPAG.CLIENTE"), QString());
}

// Expects the 14 characters without punctuation: 11222333000181 becomes 11.222.333/0001-81. Any
// other length, also that of a number already formatted, gives an empty text, and the characters
// themselves are not tested.
QString CNPJComMascara(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.size() != 14)
        return {};
    return t.left(2) + u'.' + t.mid(2, 3) + u'.' + t.mid(5, 3) + u'/' + t.mid(8, 4) + u'-' + t.mid(12, 2);
}

// The same for 11 characters: 12345678909 becomes 123.456.789-09, and any other length gives an
// empty text.
QString CPFComMascara(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.size() != 11)
        return {};
    return t.left(3) + u'.' + t.mid(3, 3) + u'.' + t.mid(6, 3) + u'-' + t.mid(9, 2);
}

} // namespace sf

// Builds the window for one mode. The controls are created first, then shown or hidden by the
// mode's table row and the company's parameters; then the field list is opened, and stored values
// are restored last. That order counts, because restoring sets controls that must already exist
// and have their ranges.
TEspelhoDocServico::TEspelhoDocServico(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Modo(modo)
{
    const sf::ModoDeEmissao &m = sf::ModoDeEmissaoDe(modo);
    const sf::ModoDeNumeracao &n = sf::ModoDeNumeracaoDe(modo);
    setObjectName(QStringLiteral("EspelhoDocServico"));
    setWindowTitle(QString::fromUtf8(m.Titulo));
    // The leading colons select the free function; the member of the same name would otherwise
    // hide it.
    NumerarRegistroDeEntrada = ::NumerarRegistroDeEntrada();
    PermiteFTO = true;
    TipoFTO = m.ComItens ? 1 : 0;
    PermiteViasFTO = false;
    DocumentosAReceber = n.Receber;

    cbxRegistro = new QCheckBox(modo == 13 ? QStringLiteral("Numerar boletas") : QStringLiteral("Numerar notas"), pgnOpcoes);
    cbxRegistro->setObjectName(QStringLiteral("cbxRegistro"));
    gbxRegistro = new QGroupBox(pgnOpcoes);
    gbxRegistro->setObjectName(QStringLiteral("gbxRegistro"));
    auto *grade = new QGridLayout(gbxRegistro);
    // Receives the member pointers by reference and fills them, so the rest of the class can reach
    // the controls. The object names come from one stem: PriNota gives lblPriNota and edtPriNota.
    const auto numero = [this, grade](QLabel *&rotulo, QSpinBox *&campo, const char *nome, const QString &texto, int linha) {
        rotulo = new QLabel(texto, gbxRegistro);
        rotulo->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(nome));
        campo = new QSpinBox(gbxRegistro);
        campo->setObjectName(QStringLiteral("edt") + QString::fromLatin1(nome));
        // The lowest value is 1, so a missing or zero stored number comes back as 1 and a count
        // can never start at 0.
        campo->setRange(1, 999999999);
        campo->setValue(1);
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(campo, linha, 1);
    };
    numero(lblPriNota, edtPriNota, "PriNota",
           modo == 13 ? QString::fromUtf8("Número da primeira boleta") : QString::fromUtf8("Número da primeira nota:"), 0);
    numero(lblPriReg, edtPriReg, "PriReg", QStringLiteral("Registro de entrada:"), 1);
    edtPriNota->setEnabled(false);
    lblItens = new QLabel(QString::fromUtf8("Número de itens\npor página:"), pgnOpcoes);
    lblItens->setObjectName(QStringLiteral("lblItens"));
    edtItens = new QSpinBox(pgnOpcoes);
    edtItens->setObjectName(QStringLiteral("edtItens"));
    edtItens->setRange(1, 999999);
    edtItens->setValue(1);
    lblItens->hide();
    edtItens->hide();
    rgpTipo = new QGroupBox(QStringLiteral("Ordenar itens por:"), pgnOpcoes);
    rgpTipo->setObjectName(QStringLiteral("rgpTipo"));
    auto *tipos = new QHBoxLayout(rgpTipo);
    rbProduto = new QRadioButton(QStringLiteral("Produto e Complemento"), rgpTipo);
    rbInclusao = new QRadioButton(QString::fromUtf8("Inclusão"), rgpTipo);
    rbProduto->setChecked(true);
    tipos->addWidget(rbProduto);
    tipos->addWidget(rbInclusao);
    rgpTipo->hide();
    if (auto *opcoes = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        opcoes->addWidget(cbxRegistro, 4, 0);
        opcoes->addWidget(gbxRegistro, 5, 0);
        opcoes->addWidget(lblItens, 6, 0);
        opcoes->addWidget(edtItens, 7, 0);
        opcoes->addWidget(rgpTipo, 8, 0);
    }
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    if (pnlCampos)
        pnlCampos->hide();
    // Ties the check box to the state of the other controls, so a change made in code, such as a
    // restored value or ImprimirDocumentoInterno, has the same effect as a click.
    connect(cbxRegistro, &QCheckBox::toggled, this, [this] { AtualizarControles(); });

    if (ModuloDados) {
        db::Dataset parfn(QStringLiteral("Parfn"));
        parfn.setConnection(&ModuloDados->Empresa);
        parfn.setLockType(db::LockType::ReadOnly);
        parfn.setSql(QStringLiteral("select UsarServicoeMercadoria from PARFN"));
        parfn.open();
        // Can become true in mode 0 alone; it decides whether a service invoice shares the goods
        // sequence in SequenciaDeMercadorias. An empty parameter table leaves it false.
        UsarServicoeMercadoria = modo == 0 && !parfn.eof() && parfn.field(0).asString() == u"S";
        // Refreshed before NumeracaoPorEstacao is asked below, so the choice between company and
        // station numbering rests on current parameters.
        ModuloDados->ReabrirParametrosEmpresa();
    }

    // Table B.
    if (m.Numeracao == 'N') {
        // Unchecked as well as hidden, because the printing code looks at the check box and not at
        // the mode's letter.
        cbxRegistro->setChecked(false);
        cbxRegistro->hide();
        gbxRegistro->hide();
    }
    const bool porEstacao = NumeracaoPorEstacao();
    // S opens the first number for typing, E does so when the numbering is kept per station, and
    // other letters leave it locked. LiberarPrimeiraNota opens it whatever the letter.
    edtPriNota->setEnabled(LiberarPrimeiraNota() || m.PrimeiraNota == 'S' || (m.PrimeiraNota == 'E' && porEstacao));
    // N hides the entry number, and O hides it unless the entry registration is being numbered.
    // The field still exists and keeps its value, which AntesDeImprimir reads in every numbered
    // mode.
    if (m.Registro == 'N' || (m.Registro == 'O' && !NumerarRegistroDeEntrada)) {
        lblPriReg->hide();
        edtPriReg->hide();
    }
    if (modo == 0)
        rgpTipo->show();
    if ((modo == 7 || modo == 8 || modo == 12 || modo == 11) && PersonalizacaoCliente(12)) {
        // Just the visibility depends on the option: in modes 11 and 12 the field's value is used
        // as items per page even while it is hidden.
        lblItens->show();
        edtItens->show();
    }

    // The field list: a literal statement, or the data form's own with a condition that finds nothing.
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    if (m.Campos) {
        // These statements ask for number -1 and so return no rows; what matters is their list of
        // columns, which the filter offers.
        Campos.setSql(QString::fromUtf8(m.Campos));
    } else {
        // A temporary form, made to borrow its statement and parameters and destroyed at the end
        // of the block. Its SQL is copied into a local list, so changing that does not affect the
        // form used for printing.
        std::unique_ptr<TEspelhoDocEmitido> forma(sf::CriarFormaDoModo(modo, nullptr));
        const QString lado = DocumentosAReceber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
        QStringList sql = forma->Documentos.sql();
        if (modo == 4) {
            sql = static_cast<TEspelhoDocSerEtiqueta *>(forma.get())->Clientes.sql();
            sql[1] = QStringLiteral("Docrec.NUMINT,Docrec.CODDOC,Docrec.NUMDOC,Docrec.SERDOC,Docrec.OPERACAO,Docrec.DATAEMI,Docrec.VALOR,"
                                    "Docrec.DATAVENC as Vencimento,Docrec.SITPGTO,Docrec.FILIAL,Docrec.CODCONTA,Docrec.HISTORICO,Docrec.DATAINC,"
                                    "Docrec.LOCAL,Docrec.Totitens as [Valor Bruto],Docrec.VALORLCTO as [Valor Líquido],Docrec.VALOR as Entrada,"
                                    "Docrec.IRRF,Docrec.RegistroDeEntrada,");
        }
        // The condition goes inside the outer select, at the end of the document's own where clause.
        sql.insert(sql.indexOf(QStringLiteral(") t")), QStringLiteral("AND %1.NUMINT=-1").arg(lado));
        Campos.setSql(sql);
        // Values such as IRRFMin have to be carried over, since the copied text still contains the
        // parameters and the new query starts without values for them.
        for (db::Param &p : forma->Documentos.params())
            Campos.paramByName(p.name()).setValue(p.value());
    }
    Campos.open();

    if (modo != 0) {
        // The suffix separates the modes: mode 5 gives EspelhoDocServicoNP. Modes 2 and 13 have
        // the same suffix and therefore the same path. The object name is then adjusted against
        // the parent's other children, while caminho_ keeps the unadjusted form.
        caminho_ = objectName() + QString::fromLatin1(m.Sufixo);
        setObjectName(CriarIdentificadorValido(parent(), caminho_));
    } else {
        caminho_ = objectName();
    }
    // Each entry pairs a function that reads the control with one that sets it, so the storage
    // never deals with the widgets directly. Numbers are kept as text and read back with toInt,
    // which turns unreadable text into 0 and so, through the range, into 1.
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    MemoriaLocal.addText(QStringLiteral("edtPriNota.Value"), [this] { return QString::number(edtPriNota->value()); },
                         [this](const QString &v) { edtPriNota->setValue(v.toInt()); });
    MemoriaLocal.addText(QStringLiteral("edtPriReg.Value"), [this] { return QString::number(edtPriReg->value()); },
                         [this](const QString &v) { edtPriReg->setValue(v.toInt()); });
    // The stored tick counts just where numbering is marked S, so it cannot bring back a box that
    // the mode hides. The mode's row is captured by value and does not depend on a local
    // reference.
    MemoriaLocal.addBoolean(QStringLiteral("cbxRegistro.Checked"), [this] { return cbxRegistro->isChecked(); },
                            [this, m](bool v) { cbxRegistro->setChecked(v && m.Numeracao == 'S'); });
    MemoriaLocal.addText(QStringLiteral("edtItens.Value"), [this] { return QString::number(edtItens->value()); },
                         [this](const QString &v) { edtItens->setValue(v.toInt()); });
    MemoriaLocal.addText(QStringLiteral("rgpTipo.ItemIndex"), [this] { return rbInclusao->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                         [this](const QString &v) { (v == u"1" ? rbInclusao : rbProduto)->setChecked(true); });
    Inicializar();
    RestaurarMemorias();
}

TEspelhoDocServico::~TEspelhoDocServico() = default;

// Per station unless the company's parameter says N: an empty value counts as yes too. Without a
// data module, with the parameters closed or without the column the answer is no, which means the
// company's sequence.
bool TEspelhoDocServico::NumeracaoPorEstacao() const
{
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return false;
    const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("GravarNumeracaoNFPorEstacao"));
    return f && f->asString() != u"N";
}

// Tells whether the first number comes from the shared goods sequence: always for S, and for P
// when the company numbers services and goods together. Restoring, printing and registering all
// ask here, so they agree on the source.
bool TEspelhoDocServico::SequenciaDeMercadorias() const
{
    const char s = sf::ModoDeNumeracaoDe(Modo).SequenciaDeMercadorias;
    return s == 'S' || (s == 'P' && UsarServicoeMercadoria);
}

// The base's values come first, then this window's own. The form name is taken without its numeric
// suffix, here and when saving, so a second window of the same mode finds the same entries.
void TEspelhoDocServico::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName()));
    MemoriaLocal.restore();
    MemoriaLocalRestorePlacement();
}

void TEspelhoDocServico::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName()));
    MemoriaLocal.save();
}

// Runs after the stored values are back and replaces the first number with the current one of the
// goods sequence, because a number remembered from an earlier session may have been used since.
// Modes outside that sequence keep what was restored.
void TEspelhoDocServico::MemoriaLocalRestorePlacement()
{
    AtualizarControles();
    if (!SequenciaDeMercadorias() || !ModuloDados)
        return;
    if (!NumeracaoPorEstacao()) {
        // Read for display; AntesDeImprimir reads it again at print time. The lower bound of 1
        // covers a sequence that has not been started.
        const int numero = sf::ProximoNumeroDaEmpresa(ModuloDados->Empresa);
        edtPriNota->setValue(qMax(numero, 1));
    } else {
        // Per station the number lives in this machine's registry, where AposImprimir writes the
        // next one after a registration.
        TRegistro registro;
        edtPriNota->setValue(qMax(registro.LerInteiro(QStringLiteral("PrimeiraNota")), 1));
    }
}

// While numbering is on, preview and export are unavailable, since both would show numbers without
// the printed documents that justify registering them. Unticking gives the preview back but does
// not restore an export choice.
void TEspelhoDocServico::AtualizarControles()
{
    TRelatorioFrp::AtualizarControles();
    if (!cbxRegistro)
        return;
    const bool numerar = cbxRegistro->isChecked();
    gbxRegistro->setEnabled(numerar);
    if (numerar) {
        if (btnVisualizar)
            btnVisualizar->setEnabled(false);
        cbxExportar->setChecked(false);
    } else if (btnVisualizar) {
        btnVisualizar->setEnabled(true);
    }
}

// Null when no form exists or when it is of another kind, so every user of this has to test the
// result before going on.
TEspelhoDocEmitido *TEspelhoDocServico::Tela() const
{
    return qobject_cast<TEspelhoDocEmitido *>(TelaDeVisualizacao);
}

// Parented to the main window and not to this one, so the form's lifetime does not hang on the
// options window.
TVisualizacaoDeRelatorio *TEspelhoDocServico::CriarTelaDeVisualizacao()
{
    return sf::CriarFormaDoModo(Modo, ui::mainWindow());
}

// Adapts the new form's statements to the options chosen, before its queries are opened. Texts
// that depend on a line number rely on the layout its constructor produced.
void TEspelhoDocServico::PrepararTelaDeVisualizacao()
{
    TEspelhoDocEmitido *tela = Tela();
    if (!tela)
        return;
    db::Dataset &documentos = tela->Documentos;
    if (Modo == 11 || Modo == 12)
        tela->Relatorio.variables().setValue(QStringLiteral("Itens"), edtItens->value());
    if (Modo == 0) {
        QStringList itens = tela->Itens.sql();
        // Appended as the last line, which works because the service items' statement stops after
        // its where clause. The form must not have been through this step before, or the statement
        // would end up with two orders.
        itens << (rbInclusao->isChecked() ? QStringLiteral("ORDER BY DOCRECIT.ID_ITEM") : QStringLiteral("ORDER BY  DOCRECIT.Complemento, DOCRECIT.Numref"));
        tela->Itens.setSql(itens);
    }
    const sf::ModoDeNumeracao &n = sf::ModoDeNumeracaoDe(Modo);
    if (cbxRegistro->isChecked() && n.Numera) {
        // What is numbered stays in memory until the registration writes it.
        documentos.setLockType(db::LockType::BatchOptimistic);
        // Limits the print to documents still without a number. Forms with a reserved slot have
        // that line overwritten; the others get the condition as a new line before the derived
        // table closes, right after their where clause.
        const QString condicao = sf::CondicaoDeNaoNumerados(n);
        QStringList sql = documentos.sql();
        if (n.LinhaDaCondicao >= 0)
            sql[n.LinhaDaCondicao] = condicao;
        else
            sql.insert(sql.indexOf(QStringLiteral(") t")), condicao);
        documentos.setSql(sql);
    }
    if (Modo == 7 || Modo == 12)
        documentos.setSqlLine(43, QStringLiteral("AND ( DOCREC.NUMDOC IS NOT NULL AND DOCREC.NUMDOC > 0 )"));
    else if (Modo == 8)
        documentos.setSqlLine(43, QStringLiteral("AND ( DOCPAG.NUMDOC IS NOT NULL AND DOCPAG.NUMDOC > 0 )"));
    if ((Modo == 1 || Modo == 15) && ModuloDados && ModuloDados->ParametrosEmpresa.isActive()) {
        // Typed values: a company name with an apostrophe prints as it is.
        const db::Field *razao = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("RAZAO_SOC"));
        const db::Field *cgc = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("CGC"));
        tela->Relatorio.variables().setValue(QStringLiteral("NomeEmpresa"), razao ? razao->asString() : QString());
        tela->Relatorio.variables().setValue(QStringLiteral("CNPJEmpresa"), cgc ? cgc->displayText() : QString());
    }
}

// Supplies the values that the window or the company decides and that the form's constructor had
// merely started with. The parameter names exist just in the statements of the modes tested, so
// the tests cannot be dropped.
void TEspelhoDocServico::PassarParametros()
{
    TEspelhoDocEmitido *tela = Tela();
    if (!tela)
        return;
    if (Modo == 11 || Modo == 12)
        tela->Documentos.paramByName(QStringLiteral("ITENS")).setValue(edtItens->value());
    if ((Modo == 0 || Modo == 16) && ModuloDados) {
        db::Dataset parfn(QStringLiteral("Parametros"));
        parfn.setConnection(&ModuloDados->Empresa);
        parfn.setLockType(db::LockType::ReadOnly);
        parfn.setSql(QStringLiteral("select IRRFMin from PARFN"));
        parfn.open();
        // With a minimum of 10.00 an invoice with 8.50 of IRRF prints 0.00. An empty parameter
        // table gives 0, and the amount then prints as stored.
        tela->Documentos.paramByName(QStringLiteral("IRRFMin")).setValue(parfn.eof() ? 0.0 : parfn.field(0).asFloat());
    }
}

// Prepares the counters and, when numbering is wanted, gives the form its routine. The modes that
// return at once have nothing to number. Each print starts from fresh counters, so an abandoned
// one leaves nothing behind in them.
void TEspelhoDocServico::AntesDeImprimir()
{
    TEspelhoDocEmitido *tela = Tela();
    if (!tela || Modo == 2 || Modo == 3 || Modo == 4 || Modo == 10)
        return;
    const sf::ModoDeNumeracao &n = sf::ModoDeNumeracaoDe(Modo);
    Contadores = {};
    Contadores.ProximoRegistroEntrada = edtPriReg->value();
    // The company's sequence is read as it stands now, not as the window found it.
    if (SequenciaDeMercadorias() && !NumeracaoPorEstacao() && ModuloDados)
        Contadores.ProximoNumeroNota = qMax(sf::ProximoNumeroDaEmpresa(ModuloDados->Empresa, &NumeroLidoDaEmpresa), 1);
    else
        Contadores.ProximoNumeroNota = edtPriNota->value();
    // Shows the number the print will really start with, which may be higher than the one seen
    // when the window was opened. NumeroLidoDaEmpresa keeps the value as read, for the
    // registration to compare or use later.
    edtPriNota->setValue(Contadores.ProximoNumeroNota);
    // The routine advances Contadores with each document it numbers, and AposImprimir takes the
    // next free numbers from there. Without it the form's callback does nothing, so an unnumbered
    // print goes through the same report unchanged.
    if (n.Numera && cbxRegistro->isChecked())
        tela->RotinaDeNumeracao = [this](db::Dataset &d, bool registro) { sf::NumerarDocumento(d, registro, Contadores); };
}

// Asks whether the numbers given during the print should be kept and, if so, writes them and moves
// the sequence on. Until then they exist just in the rows held in memory, so a refusal or a failed
// print leaves the stored documents as they were.
void TEspelhoDocServico::AposImprimir(bool ok)
{
    TEspelhoDocEmitido *tela = Tela();
    if (!tela || Modo == 2 || Modo == 3 || Modo == 4 || Modo == 10)
        return;
    // Removed before any of the returns below, so that a later walk through the same documents
    // cannot number them again.
    tela->RotinaDeNumeracao = nullptr;
    const sf::ModoDeNumeracao &n = sf::ModoDeNumeracaoDe(Modo);
    // Decides as for the field's visibility: S always registers an entry number, O just when the
    // installation numbers entries.
    const bool entrada = n.RegistroDeEntrada == 'S' || (n.RegistroDeEntrada == 'O' && NumerarRegistroDeEntrada);
    // A print that reached no document has nothing to register.
    if (!ok || !cbxRegistro->isChecked() || !n.Numera || !tela->Documentos.isActive() || tela->Documentos.isEmpty())
        return;
    // The second button, No, is the default, so pressing Enter by habit registers nothing. Prints
    // started by ImprimirDocumentoInterno skip the question.
    if (!RegistrarSemPerguntar
        && Perguntar(QString::fromUtf8("Registrar a numeração dos documentos impressos ?"), pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return;
    TAmpulheta ampulheta;
    sf::TRegistroDaNumeracao r;
    r.Receber = DocumentosAReceber;
    r.RegistroDeEntrada = entrada;
    r.Retencoes = n.Retencoes;
    r.EmissaoNotaFiscal = n.EmissaoNotaFiscal;
    // Company sequence and station sequence exclude each other. The same flag goes to the
    // registration and decides below where the next number is stored.
    const bool daEmpresa = SequenciaDeMercadorias() && !NumeracaoPorEstacao();
    r.SequenciaDaEmpresa = daEmpresa;
    r.NumeroLidoDaEmpresa = NumeroLidoDaEmpresa;
    r.ProximoNumero = Contadores.ProximoNumeroNota;
    try {
        sf::RegistrarNumeracao(ModuloDados->Empresa, tela->Documentos, r, Contadores);
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
        // Leaves before the fields move on, so after an error the window still shows the number
        // the print began with and the same documents can be printed again.
        return;
    }
    edtPriNota->setValue(Contadores.ProximoNumeroNota);
    // After a registration the next number is refreshed at its source: the company's parameters
    // are read again, or the station's registry entry is written. Modes outside the goods sequence
    // just keep it in the field, to be stored with the window's other values.
    if (daEmpresa)
        ModuloDados->ReabrirParametrosEmpresa();
    else if (SequenciaDeMercadorias()) {
        TRegistro registro;
        registro.GravarInteiro(QStringLiteral("PrimeiraNota"), Contadores.ProximoNumeroNota);
    }
    edtPriReg->setValue(Contadores.ProximoRegistroEntrada);
}

// Prints a single document without dialogue or question, for callers that already know its
// internal number. The two flags stay set on this window, so it is meant to be used for such
// prints and not handed to the user afterwards.
void TEspelhoDocServico::ImprimirDocumentoInterno(int numint, bool numerar)
{
    RegistrarSemPerguntar = true;
    ImprimirComDialogo = false;
    // Ticking has no effect in a mode that does not number, as the request is combined with the
    // mode's own setting. Changing the box also updates the dependent controls.
    cbxRegistro->setChecked(numerar && sf::ModoDeNumeracaoDe(Modo).Numera);
    // The filter names the field by the label the field list shows; a label it does not know
    // would filter nothing and print every document.
    const db::Field *campo = Campos.isActive() ? Campos.findField(QStringLiteral("NUMINT")) : nullptr;
    // The fallback label is used when the field list is closed or has no such column. The
    // resulting filter reads, for instance, Número interno: 1234.
    const QString rotulo = campo ? campo->displayLabel() : QString::fromUtf8("Número interno");
    memFiltro->setPlainText(QStringLiteral("%1: %2").arg(rotulo).arg(numint));
    btnImprimirClick(false);
}

namespace {

// The modes whose forms fill the ISS-by-rate query: service invoice, self-employed receipt, and
// goods with services. The text fields are declared and filled under this one test, so both stay
// in step.
bool ComISS(int modo) { return modo == 0 || modo == 1 || modo == 16; }

}

// Declares what a text model may use: the default fields as file M, the document as DOCFIN and,
// for jobs with items, the items as ITEM. It then loads the chosen model. The fields get their
// values later, one document at a time, in ImprimirRegistrosFTO.
void TEspelhoDocServico::PrepararFTO()
{
    TEspelhoDocEmitido *tela = Tela();
    if (!tela)
        return;
    // Cleared first so that a second print does not declare the same fields twice. The list owns
    // the fields and has to live as long as the job uses them.
    CamposPadraoFTO.clear();
    // Under the names a work file can hold: BASEISSTOTAL is BASEISSTOT.
    const auto campo = [this](char tipo, int tamanho, int decimais, const QString &nome) {
        CamposPadraoFTO.push_back(std::make_unique<CampoPadrao>(tipo, tamanho, decimais, NomeDeCampoDBF(nome)));
    };
    if (ComISS(Modo)) {
        // A fixed set of three rates, each with base, rate and value, because a text model needs
        // names known beforehand. The totals follow as two further fields.
        for (int n = 1; n <= 3; ++n) {
            campo('N', 14, 2, QStringLiteral("BASEISS%1").arg(n));
            campo('N', 14, 2, QStringLiteral("ALIQISS%1").arg(n));
            campo('N', 14, 2, QStringLiteral("VALISS%1").arg(n));
        }
        campo('N', 14, 2, QStringLiteral("BASEISSTOTAL"));
        campo('N', 14, 2, QStringLiteral("VALISSTOTAL"));
    }
    // The loop follows the job's kind: a kind with items prints the items wherever the form has them.
    const bool comItens = TipoFTO == ImpressaoDeFTO::Itens;
    if (comItens)
        campo('N', 14, 2, QStringLiteral("VALTOTIT"));
    // Left out in mode 4, whose rows are customers and have no document number.
    // ImprimirRegistrosFTO makes the same exception when it fills the fields.
    if (Modo != 4)
        campo('N', 8, 0, QStringLiteral("DOC_NUMERO"));
    campo('C', 18, 0, QStringLiteral("CNPJ"));
    campo('C', 14, 0, QStringLiteral("CPF"));
    ImpressaoFTO->AdicionarArquivoDeCamposPadrao(QStringLiteral("M"), CamposPadraoFTO);
    ImpressaoFTO->AdicionarArquivoTrabalho(QStringLiteral("DOCFIN"), tela->Documentos);
    if (comItens && !tela->Itens.sql().isEmpty())
        ImpressaoFTO->AdicionarArquivoTrabalho(QStringLiteral("ITEM"), tela->Itens);
    const QString nome = edtModelo->currentText();
    // Both name and type must match, so a report model that happens to be selected is not read as
    // text. If there is no match, no model lines are set here.
    if (Modelos.Localizar(nome) && Modelos.Tipo(nome) == TipoModeloFTO) {
        QString texto = AnsiParaTexto(Modelos.Modelo(nome));
        // Line ends are reduced to a single character before splitting, or each line would keep a
        // stray carriage return that goes to the printer. A final line end leaves one empty entry,
        // which is removed so the model does not grow by a blank line.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList linhas = texto.split(u'\n');
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        ImpressaoFTO->DefinirModelo(linhas);
    }
}

// Copies up to three rates of the current document into the numbered fields. With rates 2 and 5 on
// bases 100 and 200, the first two sets get 100, 2, 2 and 200, 5, 10, the third gets zeros, and
// the totals are 300 and 12. The totals add just the rows copied here.
void TEspelhoDocServico::PreencherISSFTO(TEspelhoDocEmitido &tela)
{
    db::Dataset &iss = tela.ISSporAliquota;
    if (!iss.isActive())
        iss.open();
    iss.first();
    double bases = 0, valores = 0;
    for (int n = 1; n <= 3; ++n) {
        // Set to zero on every pass, so a document with fewer rates overwrites the figures left by
        // the one before it.
        double base = 0, aliquota = 0, valor = 0;
        if (!iss.eof()) {
            base = iss.fieldByName(QStringLiteral("BaseISS")).asFloat();
            aliquota = iss.fieldByName(QStringLiteral("AliquotaISS")).asFloat();
            valor = iss.fieldByName(QStringLiteral("ValorISS")).asFloat();
            bases += base;
            valores += valor;
        }
        // The name goes through the same shortening as when the field was declared, which is how
        // the lookup finds BASEISSTOTAL under its shorter form as well.
        ImpressaoFTO->ObterCampoPadrao(QStringLiteral("M"), NomeDeCampoDBF(QStringLiteral("BaseISS%1").arg(n)))->Valor = base;
        ImpressaoFTO->ObterCampoPadrao(QStringLiteral("M"), NomeDeCampoDBF(QStringLiteral("AliqISS%1").arg(n)))->Valor = aliquota;
        ImpressaoFTO->ObterCampoPadrao(QStringLiteral("M"), NomeDeCampoDBF(QStringLiteral("ValISS%1").arg(n)))->Valor = valor;
        if (!iss.eof())
            iss.next();
    }
    ImpressaoFTO->ObterCampoPadrao(QStringLiteral("M"), NomeDeCampoDBF(QStringLiteral("BaseISSTotal")))->Valor = bases;
    ImpressaoFTO->ObterCampoPadrao(QStringLiteral("M"), NomeDeCampoDBF(QStringLiteral("ValISSTotal")))->Valor = valores;
}

// Prints the text job document by document: work out the number to show, fill the default fields,
// assign the number if wanted, then print head, items and foot, or one block for a job without
// items. Cancelling is checked before each item or block, and the job is closed either way.
void TEspelhoDocServico::ImprimirRegistrosFTO()
{
    TEspelhoDocEmitido *tela = Tela();
    if (!tela)
        return;
    auto evolucao = std::make_unique<TEvolucao>(QApplication::activeWindow());
    // The unique_ptr owns the progress window, so it must not delete itself on closing, or it
    // would be freed twice.
    evolucao->LiberarAoFechar = false;
    try {
        evolucao->DefinirFase(QStringLiteral("Aguarde..."));
        evolucao->Iniciar();
        db::Dataset &documentos = tela->Documentos;
        if (!documentos.isActive())
            documentos.open();
        // Numbers are given when the box is ticked, the mode numbers documents and DestinoFTO is
        // 0. Every use of Contadores in this loop hangs on this one test.
        const bool numerando = cbxRegistro->isChecked() && DestinoFTO == 0 && sf::ModoDeNumeracaoDe(Modo).Numera;
        // The loop follows the job's kind: with items, head, items and foot per document.
        const bool comItens = TipoFTO == ImpressaoDeFTO::Itens;
        ImpressaoFTO->Iniciar(Fonte, LinhasFTO, ColunasFTO, DestinoFTO, ImpressaoDiretaFTO, StringInicialFTO, windowTitle(),
                              ColunasPorPaginaFTO, AvancoFTO, MargemSuperiorFTO, cbxImpressora->currentText());
        bool cancelado = false;
        for (documentos.first(); !documentos.eof() && !cancelado; documentos.next()) {
            // Mode 4 reads customers, whose rows have no NUMDOC, and asking for it by name would
            // fail; 0 stands in. For a document not numbered yet, the next free number is shown
            // before it is actually assigned.
            int numero = Modo == 4 ? 0 : documentos.fieldByName(QStringLiteral("NUMDOC")).asInteger();
            if (numerando && documentos.fieldByName(QStringLiteral("NUMDOC")).asInteger() == 0)
                numero = Contadores.ProximoNumeroNota;
            if (Modo == 3 || Modo == 4)
                evolucao->DefinirFase(QStringLiteral("Imprimindo etiqueta para ") +
                                      documentos.fieldByName(QStringLiteral("Nome do Cliente")).asString().trimmed() + QStringLiteral("..."));
            else
                evolucao->DefinirFase(QStringLiteral("Imprimindo ") + documentos.fieldByName(QStringLiteral("CODDOC")).asString() + u' ' +
                                      QString::number(numero) + u' ' + documentos.fieldByName(QStringLiteral("SERDOC")).asString() +
                                      QStringLiteral("..."));
            // Lets the progress window repaint and receive a click on its cancel button; without
            // it the loop would not notice the request.
            QApplication::processEvents();
            if (ComISS(Modo))
                PreencherISSFTO(*tela);
            if (Modo != 4)
                ImpressaoFTO->ObterCampoPadrao(QStringLiteral("M"), NomeDeCampoDBF(QStringLiteral("DOC_NUMERO")))->Valor = numero;
            // The forms name this column differently: the sale and service invoices by the first
            // label, the receipts by CPF. The length of the trimmed value then decides which of
            // the two fields is filled: 14 characters for CNPJ, 11 for CPF.
            const db::Field *cpf = documentos.findField(QStringLiteral("CNPJ ou CPF"));
            if (!cpf)
                cpf = documentos.findField(QStringLiteral("CPF"));
            // a statement that names neither carries the party's own column
            if (!cpf)
                cpf = documentos.findField(QStringLiteral("CGCCPF"));
            const QString documento = cpf ? cpf->asString().trimmed() : QString();
            if (documento.size() == 14)
                ImpressaoFTO->ObterCampoPadrao(QStringLiteral("M"), NomeDeCampoDBF(QStringLiteral("CNPJ")))->Valor = sf::CNPJComMascara(documento);
            else if (documento.size() == 11)
                ImpressaoFTO->ObterCampoPadrao(QStringLiteral("M"), NomeDeCampoDBF(QStringLiteral("CPF")))->Valor = sf::CPFComMascara(documento);
            if (comItens) {
                // Comes before the document is started, so that the head already prints from a row
                // carrying its number. The second argument asks for the entry registration in
                // modes 0 and 16.
                if (numerando)
                    sf::NumerarDocumento(documentos, Modo == 0 || Modo == 16, Contadores);
                ImpressaoFTO->IniciarDocumento();
                double total = 0;
                db::Dataset &itens = tela->Itens;
                // Opened on first use; a form without an item statement leaves it closed, and the
                // loop below is then skipped while head and foot still print.
                if (!itens.isActive() && !itens.sql().isEmpty())
                    itens.open();
                for (itens.isActive() ? itens.first() : void(); itens.isActive() && !itens.eof(); itens.next()) {
                    // Leaves both loops without finishing the document, so a cancelled job has no
                    // foot and no total for the document it stopped in.
                    if (evolucao->Cancelado()) {
                        cancelado = true;
                        break;
                    }
                    total += itens.fieldByName(QStringLiteral("VALOR")).asFloat();
                    ImpressaoFTO->ImprimirItem();
                }
                if (cancelado)
                    break;
                // Set before the document is finished, because the foot is where the model can
                // print a total known just after the last item.
                ImpressaoFTO->ObterCampoPadrao(QStringLiteral("M"), NomeDeCampoDBF(QStringLiteral("VALTOTIT")))->Valor = total;
                ImpressaoFTO->FinalizarDocumento();
            } else {
                if (evolucao->Cancelado()) {
                    cancelado = true;
                    break;
                }
                ImpressaoFTO->ImprimirDocumento();
            }
        }
        // The bar is filled up just for a complete run, so a cancelled one does not look finished.
        if (!cancelado)
            evolucao->pgbEvolucao->setValue(evolucao->pgbEvolucao->maximum());
        ImpressaoFTO->Finalizar();
        evolucao->Terminar(false);
    } catch (const EAbort &) {
        // An abort is a deliberate stop and closes the progress window without a message; other
        // errors are shown, also after that window has been closed so that it does not cover the
        // message.
        evolucao->Terminar(false);
    } catch (const std::exception &e) {
        evolucao->Terminar(false);
        MostrarExcecaoPadrao(e);
    }
}

// The base closes its job first, while the default fields still exist, and the list that owns them
// is emptied afterwards. The reverse order would leave the job with pointers to deleted fields.
void TEspelhoDocServico::FinalizarImpressaoFTO()
{
    TRelatorioFrp::FinalizarImpressaoFTO();
    CamposPadraoFTO.clear();
}

// The window is created under the main window and handed to MostrarForm; the requester is moved
// into it and no longer belongs to the caller.
void AbrirEspelhoDocServico(int modo, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEspelhoDocServico(ui::mainWindow(), modo, std::move(solicitante)));
}
