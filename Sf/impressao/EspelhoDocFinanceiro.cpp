/*
 * Prints and previews financial documents: receivables, payables and training bills. One options
 * window serves the three, told apart by its two flags, and it owns the choice of statement while
 * a separate viewing window holds the master dataset, its details and a report page built in code.
 * The statements are lists of lines addressed by position; before printing, the options window
 * edits lines of the receivables' text or rewrites it for payables. The details take their
 * parameters from the current document, so moving the master moves them. Numbers gathered while
 * the report walks the documents are registered after a successful print, if the user agrees.
 * Payables can also go through the FTO text path, fed from the same datasets.
 */
#include "Sf/impressao/EspelhoDocFinanceiro.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/impressao/RegistroDeImpressao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "Repositorio/reports/ImpressaoDeFTO.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/impressao/CamposFTO_p.h"
#include "Sf/impressao/DocumentosDoRelatorio.h"
#include "Sf/impressao/EspelhoDocServicosCopia.h"
#include "Sf/impressao/EspelhosPorVencimento.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/report/ReportDataset.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QMainWindow>
#include <QGridLayout>
#include <QTabWidget>

namespace sf {

namespace {

// Strips only leading blanks. Trailing ones stay and count towards the width when the caller pads
// with zeros: "12  " is already four characters, so it gets no zero in front.
QString SemBrancosAEsquerdaDaCobranca(QString s)
{
    int i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    return s.mid(i);
}

// Characters from `inicio` (counting from 1), `quantos` of them, as the text stands.
QString TrechoDaCobranca(const QString &s, int inicio, int quantos)
{
    return inicio - 1 < s.size() ? s.mid(inicio - 1, quantos) : QString();
}

} // namespace

// Takes the agency from characters 2 to 5 and its check digit from character 6. "0  127" gives "
// 12", then "12", then "0012", and prints as "0012-7". An empty text gives "0000".
QString AgenciaDaCobranca(const QString &numagencia)
{
    QString agencia = SemBrancosAEsquerdaDaCobranca(TrechoDaCobranca(numagencia, 2, 4)).rightJustified(4, u'0');
    const QString digito = SemBrancosAEsquerdaDaCobranca(TrechoDaCobranca(numagencia, 6, 1));
    // A blank digit leaves out the dash as well, so no number ends in a lone "-".
    if (!digito.trimmed().isEmpty())
        agencia += u'-' + digito;
    return agencia;
}

// The account is characters 6 to 10, padded to five with zeros, and its digit is characters 11 and
// 12. "0000012345 6" gives "12345" and " 6", printed as "12345-6". A text shorter than six
// characters gives "00000".
QString ContaDaCobranca(const QString &conta)
{
    QString numero = SemBrancosAEsquerdaDaCobranca(TrechoDaCobranca(conta, 6, 5)).rightJustified(5, u'0');
    const QString digito = SemBrancosAEsquerdaDaCobranca(TrechoDaCobranca(conta, 11, 2));
    if (!digito.trimmed().isEmpty())
        numero += u'-' + digito;
    return numero;
}

// Turns the receivables' statement into the payables' one by text replacement, so it relies on the
// line positions laid down in SqlDosDocumentosDaCopia. The list is taken by value: the caller's
// copy is unchanged and the result has to be set back.
QStringList DocumentosParaPagar(QStringList sql)
{
    for (QString &linha : sql) {
        // Prefixes change too, so a longer name that starts with DOCREC becomes its DOCPAG
        // counterpart.
        linha.replace(QStringLiteral("DOCREC"), QStringLiteral("DOCPAG"), Qt::CaseSensitive);
        // The replacements run from the most specific to the general. "join CLIENTE on
        // CLIENTE.CLIENTE = DOCREC.CLIENTE" ends as "JOIN FORNEC on FORNEC.FORNECEDOR =
        // DOCPAG.FORNECEDOR". With the bare CLIENTE replaced first, the join would name a table
        // FORNECEDOR, and the bank columns, which are qualified with FORNEC, would find no such
        // table.
        linha.replace(QStringLiteral("JOIN CLIENTE"), QStringLiteral("JOIN FORNEC"), Qt::CaseInsensitive);
        linha.replace(QStringLiteral("CLIENTE.CLIENTE"), QStringLiteral("FORNEC.FORNECEDOR"), Qt::CaseInsensitive);
        linha.replace(QStringLiteral("CLIENTE"), QStringLiteral("FORNECEDOR"), Qt::CaseInsensitive);
        linha.replace(QStringLiteral("DOCPAG.ALUNO"), QStringLiteral("DOCPAG.FORNECEDOR AS Aluno"), Qt::CaseInsensitive);
    }
    // Lines are emptied, not removed, so the positions of those after them stay valid. Dropping
    // the extra kinds keeps the parentheses balanced, because the line before them opens the group
    // and the line after them closes it.
    sql[TEspelhoDocFinCopia::kLinhaEnderecoDeCobranca].clear();
    sql[TEspelhoDocFinCopia::kLinhaTipos].clear();
    // Payables bill no training fee: the student column names the supplier.
    sql[TEspelhoDocFinCopia::kLinhaCobranca] = QStringLiteral(" ,DOCPAG.FORNECEDOR AS Aluno");
    // The columns of the training fee were replaced just above, so nothing refers to this join any
    // more.
    sql[TEspelhoDocFinCopia::kLinhaJuncaoCobranca].clear();
    return sql;
}

} // namespace sf

namespace {

// Replaces inside longer words and whatever the case: DOCREC also turns DOCRECVC into DOCPAGVC and
// ChaveDocrec into ChaveDOCPAG. The lines keep their number and order, so edits by position still
// work afterwards.
void TrocarEmTodasAsLinhas(db::Dataset &d, const QString &de, const QString &para)
{
    QStringList sql = d.sql();
    for (QString &linha : sql)
        linha.replace(de, para, Qt::CaseInsensitive);
    d.setSql(sql);
}

QStringList SqlDosDocumentosDaCopia(bool paraOResponsavel)
{
    // For the responsible party, the register row is that of the customer's RESPONSAVEL, or the
    // customer's own when that is null or the customer has no row. Customer 10 with responsible 25
    // prints the name and address of 25; without one, those of 10.
    const QString cadastro = paraOResponsavel
        ? QStringLiteral(" from DOCREC left outer join CLIENTE RESPCLI on RESPCLI.CLIENTE = DOCREC.CLIENTE"
                         " left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = coalesce(RESPCLI.RESPONSAVEL, DOCREC.CLIENTE)")
        : QStringLiteral(" from DOCREC left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCREC.CLIENTE");
    return {
        // 0
        QStringLiteral("select * from (select DOCREC.NUMINT, DOCREC.CODDOC, DOCREC.NUMDOC, DOCREC.SERDOC, DOCREC.CLIENTE as \"Número do cadastro\","
                       " DOCREC.OPERACAO, DOCREC.DATAEMI, DOCREC.FATURA, DOCREC.VALOR, DOCREC.DATAVENC, DOCREC.SITPGTO, DOCREC.DATAPGTO,"
                       " DOCREC.DESCONTO, DOCREC.ACRESCIMO, DOCREC.OUTROS, DOCREC.VALORPAGO, DOCREC.FILIAL, DOCREC.CODCONTA,"
                       " DOCREC.HISTORICO, DOCREC.OBSERVACAO, DOCREC.DATAINC, DOCREC.LOCAL, DOCREC.VALORLCTO, DOCREC.Obra,"),
        // 1: the collection account, printed through AgenciaDaCobranca and ContaDaCobranca
        QStringLiteral(" CONTA.NUMAGENCIA as AGENCIADACONTA, CONTA.CONTA as NUMERODACONTA,"),
        // 2
        QStringLiteral(" CADASTRO.NOMECAD, CADASTRO.IDENT, CADASTRO.CGCCPF, CADASTRO.INSCEST, CADASTRO.TELEFONE, CADASTRO.FAX,"
                       " CADASTRO.ENDERECO, CADASTRO.BAIRRO, CADASTRO.CIDADE, CADASTRO.ESTADO, CADASTRO.CEP, CADASTRO.EMAIL"),
        // 3: the training fee the receivable bills, and its student
        QString::fromUtf8(" ,DOCREC.\"Cobrança\", \"Cobrança\".\"Código\", \"Cobrança\".\"Descrição\", \"Cobrança\".Data as \"Data da cobrança\","
                          " \"Cobrança\".Turma, DOCREC.Aluno"),
        // 4: the customer's billing address
        QStringLiteral(" ,CLIENTE.NUMCOB as Numcob, CLIENTE.COMPCOB as Compcob, CLIENTE.ENDCOB as Endcob, CLIENTE.BAIRROCOB as Bairrocob,"
                       " CLIENTE.CIDADECOB as Cidadecob, CLIENTE.ESTADOCOB as Estadocob, CLIENTE.CEPCOB as Cepcob, CLIENTE.FONECOB as Fonecob"),
        // 5: the supplier's bank data
        QString::fromUtf8(" ,FORNEC.CONTABANCO as \"Conta fornecedor\", FORNEC.NUMAGENCIA as \"Agência fornecedor\","
                          " FORNEC.CODBANCO as \"Banco Fornecedor\", FORNEC.ChavePIX as ChavePix"),
        // 6
        cadastro,
        // 7: the join of the training fee
        QString::fromUtf8(" left outer join \"Cobrança\" on \"Cobrança\".\"id_cobrança\" = DOCREC.\"Cobrança\""),
        // 8: the document keeps the account's number as text
        QStringLiteral(" left outer join CONTA on convert(varchar(10), CONTA.CODCONTA) = DOCREC.CODCONTA"),
        // 9
        QStringLiteral(" left outer join CLIENTE on CLIENTE.CLIENTE = DOCREC.CLIENTE"),
        // 10
        QStringLiteral(" where"),
        // 11: the printing condition
        QStringLiteral("/**/"),
        // 12
        QStringLiteral(" coalesce(DOCREC.SITPGTO, '') <> 'T' and (DOCREC.Tipo = 'Comum' or DOCREC.Tipo = 'Adiantamento'"),
        // 13: the kinds after "Adiantamento"
        QString::fromUtf8(" or DOCREC.Tipo = 'Nota de serviço' or DOCREC.Tipo = 'Venda' or DOCREC.Tipo = 'Conhecimento de transporte'"
                          " or DOCREC.Tipo = 'Simples faturamento'"),
        // 14
        QStringLiteral(" )) t"),
        QStringLiteral("/*WHERE*/"),
    };
}

} // namespace

// Sets up the master, the details and the default page. Without ModuloDados the datasets just get
// no connection, so the window and its layout can still be built.
TEspelhoDocFinCopia::TEspelhoDocFinCopia(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("EspelhoDocFinCopia"));
    if (ModuloDados)
        Documentos.setConnection(&ModuloDados->Empresa);
    Documentos.setLockType(db::LockType::ReadOnly);
    Documentos.setSql(SqlDosDocumentosDaCopia(false));
    // The two printed numbers are calculated fields, declared before the handler that fills them.
    // The raw columns come under other names, AGENCIADACONTA and NUMERODACONTA, so they don't
    // collide with these. Twelve characters are enough: the longest agency takes 6 and the longest
    // account 8.
    for (const auto &[nome, formatar] : {std::pair{"NUMAGENCIA", &sf::AgenciaDaCobranca}, std::pair{"CONTA", &sf::ContaDaCobranca}}) {
        db::Field &f = Documentos.addField(QString::fromLatin1(nome), db::FieldType::String, 12);
        f.setKind(db::FieldKind::Calculated);
    }
    Documentos.onCalcFields.set([](db::Dataset &d) {
        d.fieldByName(QStringLiteral("NUMAGENCIA")).setValue(sf::AgenciaDaCobranca(d.fieldByName(QStringLiteral("AGENCIADACONTA")).asString()));
        d.fieldByName(QStringLiteral("CONTA")).setValue(sf::ContaDaCobranca(d.fieldByName(QStringLiteral("NUMERODACONTA")).asString()));
    });

    // The document's own row holds its first instalment.
    Detalhe(Vencimentos, QStringLiteral("frpVencimentos"),
            {QStringLiteral("select CODDOC, NUMDOC, SERDOC, VALOR, SITPGTO, DATAVENC, DATAPGTO, DESCONTO, ACRESCIMO, OUTROS, VALORPAGO,"
                            " 0 as Ordem, Id as Sequencia from DOCRECVC where NUMINT = :NUMINT"),
             QStringLiteral("union all select CODDOC, NUMDOC, SERDOC, VALOR, SITPGTO, DATAVENC, DATAPGTO, DESCONTO, ACRESCIMO, OUTROS,"
                            " VALORPAGO, 1, 0 from DOCREC where NUMINT = :NUMINT"),
             QStringLiteral("order by Ordem, Sequencia")});
    // A union's columns carry no declared type: the values are given theirs.
    for (const char *c : {"VALOR", "DESCONTO", "ACRESCIMO", "OUTROS", "VALORPAGO", "NUMDOC"})
        Vencimentos.addField(QString::fromLatin1(c), db::FieldType::Float);
    for (const char *c : {"DATAVENC", "DATAPGTO"})
        Vencimentos.addField(QString::fromLatin1(c), db::FieldType::DateTime);
    Detalhe(Categorias, QStringLiteral("frpCategorias"),
            {QStringLiteral("select DOCRECEV.CONTAEV as contaev, EVENTO.DESCEVENTO as descevento, DOCRECEV.VALOR as valor from DOCRECEV"),
             QStringLiteral(" left outer join EVENTO on EVENTO.CONTAEV = DOCRECEV.CONTAEV where DOCRECEV.NUMDOC = :NUMINT")});
    // Lines 6, 7 and 10 are kept for the works of the payables' cost centres.
    Detalhe(CentrosDeCusto, QStringLiteral("frpCentrosDeCusto"), QStringList{
        QStringLiteral("select DOCRECCC.CONTACC as contacc, LCBA9.A09_DESCST as a09_descst, DOCRECCC.VALOR as valor,"),
        QString::fromUtf8(" DOCRECCC.CONTAEV, EVENTO.DESCEVENTO, LCBA9.CODCONT as \"Código contábil\""),
        QStringLiteral("/**/"),
        QStringLiteral("/**/"),
        QStringLiteral("/**/"),
        QStringLiteral("/**/"),
        QStringLiteral("/**/"), // 6: the works number
        QStringLiteral("/**/"), // 7: the works name
        QStringLiteral(" from DOCRECCC"),
        QStringLiteral(" left outer join LCBA9 on LCBA9.CONTACC = DOCRECCC.CONTACC left outer join EVENTO on EVENTO.CONTAEV = DOCRECCC.CONTAEV"),
        QStringLiteral("/**/"), // 10: the join of the works
        QStringLiteral(" where DOCRECCC.NUMDOC = :NUMINT"),
    });
    // Brings only the entries of type 'Provisão' tied to the document. The account is matched by
    // both plan and code, as the same code may exist in several plans, and the left join keeps an
    // entry whose account is not found.
    Detalhe(Contabil, QStringLiteral("frpContabil"),
            {QStringLiteral("select LCBA2Hdr.Data, LCBA2.*, LCBA1.A01_CODCTA, LCBA1.A01_CODRED, LCBA1.A01_DESCTA, LCBA1.A01_TIPCTA,"
                            " LCBA1.A01_NATCTA from LCBA2Hdr"),
             QStringLiteral(" inner join LCBA2 on LCBA2.A02_NUMLCT = LCBA2Hdr.NUMLCT"),
             QStringLiteral(" left outer join LCBA1 on LCBA1.NUMPLC = LCBA2.NUMPLC and LCBA1.A01_CODCTA = LCBA2.A02_CODCTA"),
             QString::fromUtf8(" where LCBA2Hdr.ChaveDocrec = :NUMINT and LCBA2Hdr.Tipo = 'Provisão'")});
    // Bound to the master's FATURA, not to NUMINT: it lists the documents gathered in the current
    // invoice. The master's statement must therefore go on selecting FATURA.
    Detalhe(DocumentosOrigem, QStringLiteral("frpDocumentosOrigem"),
            {QStringLiteral("select DOCREC.*, DOCREC.NUMINT as Interno, DOCRECOF.FATURA as FaturaOF, TIPDOC.DESCDOC as Descdoc"),
             QStringLiteral(" from DOCRECOF inner join DOCREC on DOCREC.NUMINT = DOCRECOF.NUMINT"),
             QStringLiteral(" left outer join TabelasQVR..DOCUMENT TIPDOC on TIPDOC.CODDOC = DOCREC.CODDOC"),
             QStringLiteral(" where DOCRECOF.FATURA = :FATURA")});
    // An invoice may gather several documents with sellers of their own; "top 1" keeps this to a
    // single row.
    Detalhe(Vendedor, QStringLiteral("frpVendedor"),
            {QStringLiteral("select top 1 DOCRECVND.Vendedor as VENDEDOR, CADASTRO.NOMECAD from DOCRECOF"),
             QStringLiteral(" inner join DOCRECVND on DOCRECVND.NUMINT = DOCRECOF.NUMINT"),
             QStringLiteral(" left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCRECVND.Vendedor"),
             QStringLiteral(" where DOCRECOF.FATURA = :FATURA")});
    // The documents are put under frpCampos in place of the dataset the base registered, since the
    // bands below bind to that name. The wrapper gets a callback so that RegistrarNumeracao can
    // note the document being printed.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(std::make_unique<sf::TDocumentosDoRelatorio>(Documentos, [this] { RegistrarNumeracao(); }));
    // Detalhe has already appended the details; the master goes in front of them because their
    // parameters come from its row.
    Consultas.prepend(&Documentos);

    // The default page is laid out in code, 700 units wide. The bands' vertical positions leave
    // room for one another: the document's starts at 50 and is 80 high, and the details start at
    // 140, 160 and 180.
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QStringLiteral("Documentos"), 700);
    report::Band &doc = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDocumento"), QRectF(0, 50, 700, 80));
    doc.setDataset(QStringLiteral("frpCampos"));
    // Positions are relative to the band. The rows step by 14 from 0 to 56 with memos 12 high, so
    // the last ends at 68, inside the band's 80.
    const auto linha = [&doc](const char *nome, double x, double y, double largura, const QString &texto) {
        doc.addMemo(QString::fromLatin1(nome), QRectF(x, y, largura, 12), texto);
    };
    linha("memNome", 0, 0, 460, QStringLiteral("[frpCampos.\"NOMECAD\"]"));
    linha("memInterno", 560, 0, 140, QStringLiteral("Interno: [frpCampos.\"NUMINT\"]"));
    linha("memEndereco", 0, 14, 700,
          QStringLiteral("[frpCampos.\"ENDERECO\"] [frpCampos.\"BAIRRO\"] [frpCampos.\"CIDADE\"] [frpCampos.\"CEP\"] [frpCampos.\"ESTADO\"]"));
    linha("memCNPJ", 0, 28, 300, QStringLiteral("CNPJ/CPF: [frpCampos.\"CGCCPF\"]  IE: [frpCampos.\"INSCEST\"]"));
    linha("memDocumento", 300, 28, 400,
          QString::fromUtf8("Documento: [frpCampos.\"CODDOC\"] [frpCampos.\"NUMDOC\"] [frpCampos.\"SERDOC\"]  Emissão: [frpCampos.\"DATAEMI\"]"));
    linha("memValores", 0, 42, 700,
          QString::fromUtf8("Valor: [FORMATFLOAT('#,##0.00', [frpCampos.\"VALOR\"])]  Acréscimo: [FORMATFLOAT('#,##0.00', [frpCampos.\"ACRESCIMO\"])]"
                            "  Desconto: [FORMATFLOAT('#,##0.00', [frpCampos.\"DESCONTO\"])]  Total: [FORMATFLOAT('#,##0.00', [frpCampos.\"VALORLCTO\"])]"));
    linha("memHistorico", 0, 56, 700, QString::fromUtf8("Histórico: [frpCampos.\"HISTORICO\"]"));
    report::Band &vencimentos = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndVencimentos"), QRectF(0, 140, 700, 13));
    vencimentos.setDataset(QStringLiteral("frpVencimentos"));
    // Each column starts where the one before it ends: 0, 80, 160, 210 and 310, ending at 390 of
    // the 700 available. Changing a width shifts the columns to its right.
    double x = 0;
    for (const auto &[nome, expressao, largura] :
         {std::tuple{"detVencDocumento", "[frpVencimentos.\"CODDOC\"]", 80.0}, std::tuple{"detVencNumero", "[frpVencimentos.\"NUMDOC\"]", 80.0},
          std::tuple{"detVencSerie", "[frpVencimentos.\"SERDOC\"]", 50.0},
          std::tuple{"detVencValor", "[FORMATFLOAT('#,##0.00', [frpVencimentos.\"VALOR\"])]", 100.0},
          std::tuple{"detVencVencimento", "[frpVencimentos.\"DATAVENC\"]", 80.0}}) {
        vencimentos.addMemo(QString::fromLatin1(nome), QRectF(x, 0, largura, 12), QString::fromLatin1(expressao));
        x += largura;
    }
    report::Band &categorias = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndCategorias"), QRectF(0, 160, 700, 13));
    categorias.setDataset(QStringLiteral("frpCategorias"));
    categorias.addMemo(QStringLiteral("detCategoria"), QRectF(0, 0, 100, 12), QStringLiteral("[frpCategorias.\"contaev\"]"));
    categorias.addMemo(QStringLiteral("detCategoriaValor"), QRectF(100, 0, 240, 12),
                       QStringLiteral("[frpCategorias.\"descevento\"] [FORMATFLOAT('#,##0.00', [frpCategorias.\"valor\"])]"));
    // Cost centres start at 350, to the right of the categories, which end at 340.
    report::Band &centros = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndCentrosDeCusto"), QRectF(0, 180, 700, 13));
    centros.setDataset(QStringLiteral("frpCentrosDeCusto"));
    centros.addMemo(QStringLiteral("detCentroCusto"), QRectF(350, 0, 100, 12), QStringLiteral("[frpCentrosDeCusto.\"contacc\"]"));
    centros.addMemo(QStringLiteral("detCentroCustoValor"), QRectF(450, 0, 250, 12),
                    QStringLiteral("[frpCentrosDeCusto.\"a09_descst\"] [FORMATFLOAT('#,##0.00', [frpCentrosDeCusto.\"valor\"])]"));
    sf::CodigosComMascara(Relatorio, Categorias, QStringLiteral("contaev"), CentrosDeCusto, QStringLiteral("contacc"));
}

// Makes a dataset a detail of the documents: parameters such as :NUMINT or :FATURA are filled from
// the master's current row. Calling it again for the same dataset replaces the statement without
// listing it twice in Consultas or in the report. Only a pointer is kept, so the dataset must live
// as long as the window.
void TEspelhoDocFinCopia::Detalhe(db::Dataset &d, const QString &relatorio, const QStringList &sql)
{
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.setMasterSource(&dtsDocumentos);
    if (!Consultas.contains(&d))
        Consultas << &d;
    if (!Relatorio.findDataset(relatorio))
        Relatorio.addDataset(relatorio, d);
}

void TEspelhoDocFinCopia::RegistrarNumeracao()
{
    // An empty Numeracao means that nobody asked for numbers; walking the documents then leaves
    // the list as it is.
    if (!Numeracao)
        return;
    const int numint = Documentos.fieldByName(QStringLiteral("NUMINT")).asInteger();
    // The engine walks the rows once more to count the pages; a document is listed once.
    if (!NumerosImpressos.contains(numint))
        Numeracao(numint, NumerosImpressos);
}

namespace {

// Maps a scholarship code to its printed text. The leading digit also sets the order of the rows,
// because the statement sorts by this text: "1 - Crédito Educativo" comes first and the text for
// no scholarship, starting with 9, last.
const std::pair<const char *, const char *> kTiposDeBolsa[] = {{"CE", "1 - Crédito Educativo"}, {"BE", "2 - Bolsa Empresa"},
                                                              {"FA", "3 - Bolsa Família"},     {"SI", "4 - Bolsa Família"},
                                                              {"BC", "5 - Bolsa Convênio"}};
const char *const kSemBolsa = "9 - Sem Bolsa";

// The kind's printed text, in the statement so the rows come ordered by it.
QString BolsaDoTipo(const QString &coluna)
{
    // For TipoDeBolsa the result reads "case TipoDeBolsa when 'CE' then '1 - Crédito Educativo'
    // ... else '9 - Sem Bolsa' end". A null or unlisted code falls to the else, since null equals
    // none of the codes.
    QString caso = QStringLiteral("case ") + coluna;
    for (const auto &[tipo, texto] : kTiposDeBolsa)
        caso += QStringLiteral(" when '%1' then '%2'").arg(QString::fromLatin1(tipo), QString::fromUtf8(texto));
    return caso + QStringLiteral(" else '%1' end").arg(QString::fromLatin1(kSemBolsa));
}

// object_id returns null for a name the database doesn't know. The select gives one row either
// way, so the first field can be read without testing for the end. The connection must already be
// open.
bool ExisteNoBancoDaCobranca(db::Connection &conexao, const QString &objeto)
{
    db::Dataset d;
    d.setConnection(&conexao);
    d.setSql(QStringLiteral("select object_id(:OBJETO)"));
    d.paramByName(QStringLiteral("OBJETO")).setValue(objeto);
    d.open();
    return !d.field(0).isNull();
}

} // namespace

// The base constructor has by now set up the plain documents and the shared details; this one adds
// what the bills need.
TEspelhoDocFinCobranca::TEspelhoDocFinCobranca(QWidget *dono) : TEspelhoDocFinCopia(dono)
{
    setObjectName(QStringLiteral("EspelhoDocFinCobranca"));
    // Holds the text of the statement for the responsible party. PrepararTelaDeVisualizacao copies
    // it into Documentos when the user asks for it.
    qryDocBaseResp.setSql(SqlDosDocumentosDaCopia(true));
    // The class's own scholarship and the others the student holds in it.
    const QString bolsas = QString::fromUtf8("select \"Valor Empresa\", EmpresaPorcentual, %1 as Bolsa from %2 where Aluno = :Aluno and Turma = :Turma");
    // :Aluno and :Turma come from the training fee's line of the master's statement. "union all"
    // keeps equal rows, so two identical scholarships in different tables both appear.
    Detalhe(Bolsas, QStringLiteral("frpBolsas"),
            {bolsas.arg(BolsaDoTipo(QStringLiteral("TipoDeBolsa")), QStringLiteral("AlunosDaTurma")),
             QStringLiteral("union all ") + bolsas.arg(BolsaDoTipo(QStringLiteral("TipoDeBolsa")), QStringLiteral("OutrasBolsas")),
             QStringLiteral("order by Bolsa")});
    Bolsas.addField(QString::fromUtf8("Valor Empresa"), db::FieldType::Float);
    Detalhe(Filial, QStringLiteral("frpFilial"), {QStringLiteral("select * from FILIAL where FILIAL = :FILIAL")});
    // The bar-code data is the installation's own object; without it the bills print without.
    const bool temCodBarras = ModuloDados && ModuloDados->Empresa.isConnected()
                              && ExisteNoBancoDaCobranca(ModuloDados->Empresa, QStringLiteral("CodBarras"));
    // Without the object, the replacement statement has a condition that is never true: it opens
    // normally and returns no row. The report thus still finds frpCodBarras, only empty.
    Detalhe(CodBarras, QStringLiteral("frpCodBarras"),
            {temCodBarras ? QStringLiteral("select * from CodBarras where NUMINT = :NUMINT")
                          : QStringLiteral("select NUMINT from DOCREC where NUMINT = :NUMINT and 1 = 0")});
}

TEspelhoDocFinanceiro::TEspelhoDocFinanceiro(QWidget *dono, bool credito, bool cobranca, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Credito(credito), Cobranca(cobranca)
{
    setObjectName(QStringLiteral("EspelhoDocFinanceiro"));
    setWindowTitle(QString::fromUtf8("Emissão de documentos de crédito"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QStringList{
        QStringLiteral("select * from (select DOCREC.*, CADASTRO.NOMECAD, CADASTRO.CGCCPF, CADASTRO.CIDADE, CADASTRO.ESTADO"),
        QString::fromUtf8(" ,\"Cobrança\".\"Código\", \"Cobrança\".\"Descrição\", \"Cobrança\".Data as \"Data da cobrança\", \"Cobrança\".Turma"),
        QStringLiteral(" from DOCREC left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCREC.CLIENTE"),
        QString::fromUtf8(" left outer join \"Cobrança\" on \"Cobrança\".\"id_cobrança\" = DOCREC.\"Cobrança\""),
        QStringLiteral(" where numint is null) t"),
    });
    cbxSoNaoImpresso = new QCheckBox(QString::fromUtf8("Só os não impressos"), pgnOpcoes);
    cbxSoNaoImpresso->setObjectName(QStringLiteral("cbxSoNaoImpresso"));
    cbxRegistrarImpressao = new QCheckBox(QString::fromUtf8("Registrar impressão"), pgnOpcoes);
    cbxRegistrarImpressao->setObjectName(QStringLiteral("cbxRegistrarImpressao"));
    cbxEmitirParaResponsavel = new QCheckBox(QString::fromUtf8("Emitir para o responsável, quando existir"), pgnOpcoes);
    cbxEmitirParaResponsavel->setObjectName(QStringLiteral("cbxEmitirParaResponsavel"));
    // Shown only in the billing variant, by ConfigurarVariante.
    cbxEmitirParaResponsavel->hide();
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(cbxSoNaoImpresso, 4, 0);
        grade->addWidget(cbxRegistrarImpressao, 5, 0);
        grade->addWidget(cbxEmitirParaResponsavel, 6, 0);
    }
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    if (pnlCampos)
        pnlCampos->hide();
    // Only the two boxes below are remembered here; the box for the responsible party is not among
    // them.
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    MemoriaLocal.addBoolean(QStringLiteral("cbxSoNaoImpresso.Checked"), [this] { return cbxSoNaoImpresso->isChecked(); },
                            [this](bool v) { cbxSoNaoImpresso->setChecked(v); });
    MemoriaLocal.addBoolean(QStringLiteral("cbxRegistrarImpressao.Checked"), [this] { return cbxRegistrarImpressao->isChecked(); },
                            [this](bool v) { cbxRegistrarImpressao->setChecked(v); });
    // Comes last because it shows and hides the boxes created above, opens Campos and runs
    // Inicializar.
    ConfigurarVariante();
}

TEspelhoDocFinanceiro::~TEspelhoDocFinanceiro() = default;

// Adapts the common window to payables or billing; plain receivables keep what the constructor
// set. With Credito false the billing branch is not reached.
void TEspelhoDocFinanceiro::ConfigurarVariante()
{
    QString sufixo;
    if (!Credito) {
        setWindowTitle(QString::fromUtf8("Emissão de documentos de débito"));
        sufixo = QStringLiteral("Deb");
        // Payables bill no training fee.
        Campos.setSqlLine(1, QString());
        Campos.setSqlLine(3, QString());
        // Runs after the training fee's lines are emptied and before Campos is opened.
        // DOCREC.CLIENTE becomes DOCPAG.FORNECEDOR through the two replacements together.
        TrocarEmTodasAsLinhas(Campos, QStringLiteral("DOCREC"), QStringLiteral("DOCPAG"));
        TrocarEmTodasAsLinhas(Campos, QStringLiteral("CLIENTE"), QStringLiteral("FORNECEDOR"));
        // The FTO path is turned on for payables only, which matches PrepararFTO and
        // ImprimirRegistrosFTO: both leave receivables to the base.
        PermiteFTO = true;
        TipoFTO = 1;
        PermiteViasFTO = false;
    } else if (Cobranca) {
        setWindowTitle(QString::fromUtf8("Emissão de cobrança"));
        sufixo = QStringLiteral("Cob");
        cbxSoNaoImpresso->hide();
        cbxRegistrarImpressao->hide();
        cbxEmitirParaResponsavel->show();
    }
    // Keeps the variant's plain name, such as EspelhoDocFinanceiroDeb, as the key of the memories.
    // The object name may be altered by CriarIdentificadorValido, and the key must not follow it.
    caminho_ = objectName() + sufixo;
    if (!sufixo.isEmpty())
        setObjectName(CriarIdentificadorValido(parent(), caminho_));
    // The statement and caminho_ must be final by here: the first is executed now and the second
    // names the stored memories.
    Campos.open();
    Inicializar();
}

void TEspelhoDocFinanceiro::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    // The form name carries the variant's suffix, so the ticks of payables, receivables and
    // billing are stored apart. It has to be set before restoring, and again before saving.
    MemoriaLocal.setFormName(caminho_);
    MemoriaLocal.restore();
}

void TEspelhoDocFinanceiro::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(caminho_);
    MemoriaLocal.save();
}

// Gives null when there is no viewing window or it is of another class; the callers test for that
// before using it.
TEspelhoDocFinCopia *TEspelhoDocFinanceiro::Tela() const
{
    return qobject_cast<TEspelhoDocFinCopia *>(TelaDeVisualizacao);
}

// The function AntesDeImprimir installs as Numeracao. It doesn't look for duplicates, because
// RegistrarNumeracao has already done so.
void TEspelhoDocFinanceiro::AdicionarNumeroImpresso(int numint, QList<int> &lista) { lista << numint; }

TVisualizacaoDeRelatorio *TEspelhoDocFinanceiro::CriarTelaDeVisualizacao()
{
    if (Cobranca)
        return new TEspelhoDocFinCobranca(ui::mainWindow());
    auto *tela = new TEspelhoDocFinCopia(ui::mainWindow());
    if (!Credito)
        tela->Vendedor.setTag(-1);
    return tela;
}

// Adjusts the statements of the viewing window before they are used. The order matters: first the
// swap of the whole text, then the edits by line, and last the conversion to payables, which also
// converts what the edits put in.
void TEspelhoDocFinanceiro::PrepararTelaDeVisualizacao()
{
    TEspelhoDocFinCopia *tela = Tela();
    if (!tela)
        return;
    // setSql replaces every line, so this comes first. Done later, it would bring back the
    // supplier's columns that are emptied below.
    if (Cobranca)
        if (auto *cobranca = qobject_cast<TEspelhoDocFinCobranca *>(tela); cobranca && cbxEmitirParaResponsavel->isChecked())
            cobranca->Documentos.setSql(cobranca->qryDocBaseResp.sql());
    // The condition sits between "where" and the first fixed condition, hence its closing "and".
    // It is written for DOCREC even for payables, as DocumentosParaPagar renames it further down.
    // The test for hidden matters because a restored memory could tick the box in billing, and
    // isHidden, unlike isVisible, is not affected by the page or window being out of view.
    if (cbxSoNaoImpresso->isChecked() && !cbxSoNaoImpresso->isHidden())
        tela->Documentos.setSqlLine(TEspelhoDocFinCopia::kLinhaImpressao, QStringLiteral(" DOCREC.SITIMP = 'I' and"));
    // Receivables carry no supplier's bank data.
    if (Credito) {
        // Receivables never join FORNEC, so leaving these columns would make the statement fail.
        tela->Documentos.setSqlLine(TEspelhoDocFinCopia::kLinhaBancoDoFornecedor, QString());
        return;
    }
    tela->Documentos.setSql(sf::DocumentosParaPagar(tela->Documentos.sql()));
    // These four share the receivables' table names and are converted here. DocumentosOrigem and
    // Vendedor are left reading the DOCREC tables.
    for (db::Dataset *d : {&tela->Vencimentos, &tela->Categorias, &tela->CentrosDeCusto, &tela->Contabil})
        TrocarEmTodasAsLinhas(*d, QStringLiteral("DOCREC"), QStringLiteral("DOCPAG"));
    // The column list ends without a comma at "Código contábil" and only empty comments follow it,
    // so the added column brings its own comma.
    tela->CentrosDeCusto.setSqlLine(TEspelhoDocFinCopia::kLinhaObraCC, QStringLiteral(",DOCPAGCC.Obra"));
}

// Turns on the gathering of numbers just for this print. Billing never registers, and its hidden
// box is ignored even if a memory ticked it.
void TEspelhoDocFinanceiro::AntesDeImprimir()
{
    if (TEspelhoDocFinCopia *tela = Tela(); tela && !Cobranca)
        if (cbxRegistrarImpressao->isChecked() && !cbxRegistrarImpressao->isHidden())
            tela->Numeracao = &TEspelhoDocFinanceiro::AdicionarNumeroImpresso;
}

void TEspelhoDocFinanceiro::AposImprimir(bool ok)
{
    TEspelhoDocFinCopia *tela = Tela();
    if (!tela || !tela->Numeracao)
        return;
    // Turned off before any of the returns below, so a failed print or a refusal doesn't leave the
    // next walk through the documents gathering numbers.
    tela->Numeracao = nullptr;
    if (!ok || tela->NumerosImpressos.isEmpty())
        return;
    // The second button is the default, so pressing Enter without reading registers nothing.
    if (Perguntar(QString::fromUtf8("Registrar a impressão dos documentos ?"), pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return;
    TAmpulheta ampulheta;
    // One bound statement per document in one transaction, not a list pasted into the text.
    sf::RegistrarImpressao(ModuloDados->Empresa, Tabela(), tela->NumerosImpressos);
}

namespace {

using namespace sf::fto;

// Each entry gives the field's name in the work file, its type, width and decimals, and the
// dataset column it is read from: VALOREV is numeric, 14 wide with 2 decimals, and comes from
// "valor". The same tables create the fields and fill them, so the two can't drift apart.
const ColunaFTO kCategoriasFTO[] = {{"CONTAEV", 'C', 20, 0, "contaev"}, {"DESCEVENT", 'C', 50, 0, "descevento"}, {"VALOREV", 'N', 14, 2, "valor"}};
const ColunaFTO kCentrosFTO[] = {{"CONTACC", 'C', 20, 0, "contacc"},     {"A09_DESCS", 'C', 50, 0, "a09_descst"},
                                 {"A09_VALOR", 'N', 14, 2, "valor"},     {"CONTAEVCC", 'C', 20, 0, "CONTAEV"},
                                 {"DESCEVENT", 'C', 50, 0, "DESCEVENTO"}};
const ColunaFTO kContabilFTO[] = {{"A02_NUMLC", 'N', 6, 0, "A02_NUMLCT"}, {"DATA", 'D', 8, 0, "Data"},
                                  {"A02_CODCT", 'C', 30, 0, "A02_CODCTA"}, {"A01_DESCT", 'C', 50, 0, "A01_DESCTA"},
                                  {"A02_D_C", 'C', 1, 0, "A02_D_C"},       {"A02_VALOR", 'N', 15, 2, "A02_VALOR"}};
} // namespace

// Declares the five work files a payables model can use. Documents and instalments are handed over
// as datasets; categories, cost centres and accounting entries go as sets of fields that
// PreencherCamposPadraoFTO fills for each document.
void TEspelhoDocFinanceiro::PrepararFTO()
{
    auto *tela = Tela();
    if (!tela || Credito) {
        TRelatorioFrp::PrepararFTO();
        return;
    }
    // Emptied first so that printing again from the same window doesn't add the fields twice.
    CamposEV.clear();
    CamposCC.clear();
    CamposCO.clear();
    CriarCamposFTO(CamposEV, kCategoriasFTO);
    CriarCamposFTO(CamposCC, kCentrosFTO);
    CriarCamposFTO(CamposCO, kContabilFTO);
    ImpressaoFTO->AdicionarArquivoTrabalho(QStringLiteral("DOCFIN"), tela->Documentos);
    ImpressaoFTO->AdicionarArquivoTrabalho(QStringLiteral("DOCFINVC"), tela->Vencimentos);
    ImpressaoFTO->AdicionarArquivoDeCamposPadrao(QStringLiteral("DOCFINEV"), CamposEV);
    ImpressaoFTO->AdicionarArquivoDeCamposPadrao(QStringLiteral("DOCFINCC"), CamposCC);
    ImpressaoFTO->AdicionarArquivoDeCamposPadrao(QStringLiteral("DOCFINCO"), CamposCO);
    const QString nome = edtModelo->currentText();
    // A name that is not found, or a model of another type, leaves the model undefined by this
    // method.
    if (Modelos.Localizar(nome) && Modelos.Tipo(nome) == TipoModeloFTO) {
        QString texto = AnsiParaTexto(Modelos.Modelo(nome));
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList linhas = texto.split(u'\n');
        // A final line break yields an empty last piece, which would count as an extra line:
        // "A\r\nB\r\n" splits into "A", "B" and "". Only that one is removed, so blank lines left
        // on purpose before it remain.
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        ImpressaoFTO->DefinirModelo(linhas);
    }
}

// Copies the details of the current document into the field sets. It must run after the master has
// moved and before the document starts, or the previous document's values would be printed.
void TEspelhoDocFinanceiro::PreencherCamposPadraoFTO(TEspelhoDocFinCopia &tela)
{
    PreencherCamposFTO(*ImpressaoFTO, QStringLiteral("DOCFINEV"), tela.Categorias, kCategoriasFTO);
    PreencherCamposFTO(*ImpressaoFTO, QStringLiteral("DOCFINCC"), tela.CentrosDeCusto, kCentrosFTO);
    PreencherCamposFTO(*ImpressaoFTO, QStringLiteral("DOCFINCO"), tela.Contabil, kContabilFTO);
}

// Walks the payables and prints each as a document with one item per instalment. Receivables, or
// the lack of a viewing window, go to the base's version.
void TEspelhoDocFinanceiro::ImprimirRegistrosFTO()
{
    auto *tela = Tela();
    if (!tela || Credito) {
        TRelatorioFrp::ImprimirRegistrosFTO();
        return;
    }
    auto evolucao = std::make_unique<TEvolucao>(QApplication::activeWindow());
    // The unique_ptr owns the progress window; if closing also freed it, it would be deleted
    // twice.
    evolucao->LiberarAoFechar = false;
    try {
        evolucao->DefinirFase(QStringLiteral("Aguarde..."));
        evolucao->Iniciar();
        ImpressaoFTO->Iniciar(Fonte, LinhasFTO, ColunasFTO, DestinoFTO, ImpressaoDiretaFTO, StringInicialFTO, windowTitle(),
                              ColunasPorPaginaFTO, AvancoFTO, MargemSuperiorFTO, cbxImpressora->currentText());
        db::Dataset &documentos = tela->Documentos;
        if (!documentos.isActive())
            documentos.open();
        bool cancelado = false;
        for (documentos.first(); !documentos.eof() && !cancelado; documentos.next()) {
            evolucao->DefinirFase(QStringLiteral("Imprimindo ") + documentos.fieldByName(QStringLiteral("CODDOC")).asString() + u' ' +
                                  documentos.fieldByName(QStringLiteral("NUMDOC")).asString() + u' ' +
                                  documentos.fieldByName(QStringLiteral("SERDOC")).asString() + QStringLiteral("..."));
            // Lets the progress window repaint and take a click on cancel, since the loop
            // otherwise keeps the interface busy. The click is acted on at the next instalment.
            QApplication::processEvents();
            PreencherCamposPadraoFTO(*tela);
            ImpressaoFTO->IniciarDocumento();
            db::Dataset &vencimentos = tela->Vencimentos;
            if (!vencimentos.isActive())
                vencimentos.open();
            for (vencimentos.first(); !vencimentos.eof(); vencimentos.next()) {
                if (evolucao->Cancelado()) {
                    cancelado = true;
                    break;
                }
                ImpressaoFTO->ImprimirItem();
            }
            // An interrupted document is left without FinalizarDocumento, while the job itself is
            // still closed by Finalizar after the loop.
            if (cancelado)
                break;
            ImpressaoFTO->FinalizarDocumento();
        }
        // The bar is filled only when every document went through, so a cancelled print doesn't
        // look complete.
        if (!cancelado)
            evolucao->pgbEvolucao->setValue(evolucao->pgbEvolucao->maximum());
        ImpressaoFTO->Finalizar();
        evolucao->Terminar(false);
    } catch (const EAbort &) {
        // An abort ends quietly; any other exception is shown to the user. Neither goes on to the
        // caller, and both close the progress first.
        evolucao->Terminar(false);
    } catch (const std::exception &e) {
        evolucao->Terminar(false);
        MostrarExcecaoPadrao(e);
    }
}

void TEspelhoDocFinanceiro::FinalizarImpressaoFTO()
{
    // The base ends the job before the field sets it was given are emptied.
    TRelatorioFrp::FinalizarImpressaoFTO();
    CamposEV.clear();
    CamposCC.clear();
    CamposCO.clear();
}

// With credito false the window is for payables; with it true, cobranca chooses between billing
// and plain receivables. The window is created as a child of the main window, and the requester's
// ownership passes to it.
void AbrirEspelhoDocFinanceiro(bool credito, bool cobranca, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEspelhoDocFinanceiro(ui::mainWindow(), credito, cobranca, std::move(solicitante)));
}
