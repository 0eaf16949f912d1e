/*
 * Builds the listing of the electronic payments sent: one SQL statement joins documents,
 * instalments and transfers, and a preview form lays its rows out on a landscape page. Both forms
 * share that statement: the request form opens it without rows, only for its columns, and the
 * preview reads the payments with it and hangs the category and cost centre queries on the current
 * row. The flag `bradesco` runs through the whole path, choosing the accounts, the extra columns,
 * the font and the detail bands, so the statement and the page must be given the same value. The
 * opening functions set it on the request form, which hands it on to the preview it creates.
 */
#include "banking/pagamentos/PgtoEscrituralRel.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>

namespace {

// The kind of a payment as the fixed layout sends it: a bill by its code, else by the
// destination bank and the payment form.
QString ModalidadeDaListagem(const char *banco, const char *forma)
{
    // The arguments are SQL expressions, not values. The bank is tested before the form, so bank
    // '237' with form '7' gives '01', while another bank with form '7' gives '07'. A null bank or
    // form matches no test, and with both null the result is '03'.
    return QStringLiteral("case when %1 = '237' then '01' when %2 = '7' then '07' when %2 = '8' then '08' else '03' end")
        .arg(QString::fromLatin1(banco), QString::fromLatin1(forma));
}

// An account enters the listing only with all five columns filled. The text starts with "and", so
// it must follow a condition already opened by a "where".
const char *const kContasDoModelo =
    " and CONTA.ModeloPagamentoInt is not null and CONTA.FormatoRetPagamentoInt is not null and CONTA.ErrosRetPagamentoInt is not null"
    " and CONTA.ExpressaoArqPagamento is not null and CONTA.MascaraRetPagamento is not null";
// Nothing here excludes the accounts that also pass the test above: one that meets both conditions
// shows in both listings.
const char *const kContasBradesco = " and CONTA.IdPgtoEscritural is not null";

// Places a text 12 high at the top of the band and returns it, so that the caller can still set
// its font. `nome` is read as Latin-1 and must stay plain ASCII; accented words belong in `texto`,
// which arrives already decoded.
report::Memo &TextoDaListagem(report::Band &banda, const char *nome, double x, double largura, const QString &texto, bool direita = false)
{
    report::Memo &m = banda.addMemo(QString::fromLatin1(nome), QRectF(x, 0, largura, 12), texto);
    if (direita)
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return m;
}

// `campo` comes with its dataset and its quotes: frpCampos."Valor" becomes
// [FORMATFLOAT('#,##0.00', [frpCampos."Valor"])].
QString MoedaDaListagem(const QString &campo) { return QStringLiteral("[FORMATFLOAT('#,##0.00', [%1])]").arg(campo); }

}

// The three selects are matched by position and only the first one names the columns, so a column
// added to one must go in the same place in the other two, with a null or zero where the origin
// has no such value. Origem tells which key IdLcto holds: 'PG' the document's NUMINT, 'VC' the
// instalment's Id, 'DI' the bank entry's NUMLAN.
QString SqlDaListagemDePagamentos(bool bradesco)
{
    const QString contas = QString::fromLatin1(bradesco ? kContasBradesco : kContasDoModelo);
    // Closes the "where" of each select. Entries dated before the account's DataInicial are left
    // out, and so are those of an account whose DataInicial is null, since the comparison is then
    // not true.
    const QString comum = QStringLiteral(" and DIARIO.DATALAN >= CONTA.DataInicial and DOCUMENT.TIPO = 'Pagamento escritural'") + contas;
    // Gives either three columns or none, and is called in all three selects: the union needs the
    // same number of columns in each.
    const auto extras = [bradesco](const QString &modalidade, const QString &tipoDocumento, const QString &tipo) {
        return bradesco ? QStringLiteral(", %1 as Modalidade, %2 as \"Tipo documento\", %3 as Tipo").arg(modalidade, tipoDocumento, tipo) : QString();
    };
    // A null barcode and an empty one count alike as no barcode. With a barcode the document is
    // '31' of type '04'; without one its kind comes from bank and form, and its type is '05'.
    const QString comCodigo = QStringLiteral("coalesce(DOCPAG.CODBARRAS, '') <> ''");
    // The outer joins keep a payment whose supplier has no CADASTRO or FORNEC row; its name or
    // bank then prints empty instead of the payment vanishing from the totals. LctoBco is null
    // here because the categories of a document are found by Interno.
    const QString documento =
        QString::fromUtf8(
            "select 'PG' as Origem, DOCPAG.NUMINT as IdLcto, DOCPAG.NUMINT as Interno, cast(null as int) as LctoBco,"
            " DOCPAG.DATAEMI as \"Emissão\", DOCPAG.DATAVENC as Vencimento, DIARIO.DATALAN as Data, DOCPAG.CODDOC as Documento,"
            " cast(DOCPAG.NUMDOC as varchar(30)) as \"Número\", DOCPAG.SERDOC as \"Série\", DOCPAG.HISTORICO as \"Histórico\", DOCPAG.VALORLCTO as \"Valor do documento\","
            " DOCPAG.DESCONTO as Desconto, coalesce(DOCPAG.ACRESCIMO, 0) + coalesce(DOCPAG.OUTROS, 0) as \"Acréscimo\", DOCPAG.VALORPAGO as Valor,"
            " DOCPAG.CodBarraDigitado as \"Código digitado\", DOCPAG.CODBARRAS as \"Código\", DOCPAG.SACAVAL as \"Sacador avalista\","
            " CADASTRO.CGCCPF as \"CNPJ ou CPF\", CADASTRO.NOMECAD as Nome, CADASTRO.ENDERECO as \"Endereço\", CADASTRO.CEP as CEP,"
            " cast(FORNEC.CODBANCO as varchar(30)) as \"Banco destino\", cast(FORNEC.NUMAGENCIA as varchar(30)) as \"Número da agência destino\", cast(FORNEC.CONTABANCO as varchar(30)) as \"Conta destino\","
            " cast(FORNEC.TIPOCONTA as varchar(30)) as \"Tipo da conta destino\", DIARIO.CODCONTA as \"Conta movimentada\", DOCPAG.CTRLPAGESC as \"Data de envio\"")
        + extras(QStringLiteral("case when %1 then '31' else %2 end").arg(comCodigo, ModalidadeDaListagem("FORNEC.CODBANCO", "FORNEC.FormaPagamento")),
                 QStringLiteral("case when %1 then '04' else '05' end").arg(comCodigo), QStringLiteral("DOCPAG.PgtoEscTipMov"))
        + QStringLiteral(" from DIARIO join CONTA on CONTA.CODCONTA = DIARIO.CODCONTA"
                         " join TabelasQVR..DOCUMENT DOCUMENT on DOCUMENT.CODDOC = DIARIO.CODDOC"
                         " join DOCPAG on DOCPAG.NUMLANBCO = DIARIO.NUMLAN"
                         " left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR"
                         " left outer join FORNEC on FORNEC.FORNECEDOR = DOCPAG.FORNECEDOR"
                         " where DOCPAG.CTRLPAGESC is not null")
        + comum;
    // IdLcto is the instalment's own key, but Interno is that of its parent document, which is
    // what the category and cost centre queries search by. "Valor do documento" is likewise the
    // whole document's, while Valor is what this instalment paid. The barcode columns are null, so
    // the kind is never '31'.
    const QString parcela =
        QString::fromUtf8(
            "select 'VC', DOCPAGVC.Id, DOCPAG.NUMINT, cast(null as int), DOCPAG.DATAEMI, DOCPAGVC.DATAVENC, DIARIO.DATALAN,"
            " DOCPAGVC.CODDOC, cast(DOCPAGVC.NUMDOC as varchar(30)), DOCPAGVC.SERDOC, DOCPAG.HISTORICO, DOCPAG.VALORLCTO,"
            " DOCPAGVC.DESCONTO, coalesce(DOCPAGVC.ACRESCIMO, 0) + coalesce(DOCPAGVC.OUTROS, 0), DOCPAGVC.VALORPAGO,"
            " null, null, null, CADASTRO.CGCCPF, CADASTRO.NOMECAD, CADASTRO.ENDERECO, CADASTRO.CEP,"
            " cast(FORNEC.CODBANCO as varchar(30)), cast(FORNEC.NUMAGENCIA as varchar(30)), cast(FORNEC.CONTABANCO as varchar(30)), cast(FORNEC.TIPOCONTA as varchar(30)), DIARIO.CODCONTA, DOCPAGVC.DataEnvioPgtoEsc")
        + extras(ModalidadeDaListagem("FORNEC.CODBANCO", "FORNEC.FormaPagamento"), QStringLiteral("'05'"), QStringLiteral("DOCPAGVC.PgtoEscTipMov"))
        + QStringLiteral(" from DIARIO join CONTA on CONTA.CODCONTA = DIARIO.CODCONTA"
                         " join TabelasQVR..DOCUMENT DOCUMENT on DOCUMENT.CODDOC = DIARIO.CODDOC"
                         " join DOCPAGVC on DOCPAGVC.NUMLANBCO = DIARIO.NUMLAN"
                         " join DOCPAG on DOCPAG.NUMINT = DOCPAGVC.NUMINT"
                         " left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR"
                         " left outer join FORNEC on FORNEC.FORNECEDOR = DOCPAG.FORNECEDOR"
                         " where DOCPAGVC.DataEnvioPgtoEsc is not null")
        + comum;
    // DIARIO is the outgoing entry, and ENTRADA the one that points back to it by NUMLANORI; the
    // destination account is reached only through the latter, so a transfer without it is not
    // listed. The payee is the company itself: its CNPJ is the first eight characters of CGC
    // followed by the branch's ESTAB, or those eight alone when there is no branch. The one entry
    // date fills all three date columns, and '-' as the bank keeps the kind from ever being '01'.
    const QString transferencia =
        QString::fromUtf8(
            "select 'DI', DIARIO.NUMLAN, cast(null as int), DIARIO.NUMLAN, DIARIO.DATALAN, DIARIO.DATALAN, DIARIO.DATALAN,"
            " DIARIO.CODDOC, cast(DIARIO.NUMDOC as varchar(30)), null, DIARIO.HISTORICO, DIARIO.VALOR, 0, 0, DIARIO.VALOR, null, null, null,"
            " substring(PEMPRESA.CGC, 1, 8) + coalesce(FILIAL.ESTAB, ''), PEMPRESA.RAZAO_SOC, PEMPRESA.ENDERECO, PEMPRESA.CEP,"
            " cast(DESTINO.NUMBANCO as varchar(30)), cast(DESTINO.NUMAGENCIA as varchar(30)), cast(DESTINO.CONTA as varchar(30)), cast(DESTINO.TIPOCONTA as varchar(30)), DIARIO.CODCONTA, DIARIO.DataEnvioPgtoEsc")
        + extras(ModalidadeDaListagem("'-'", "DESTINO.FormaTransferencia"), QStringLiteral("'05'"), QStringLiteral("DIARIO.PgtoEscTipMov"))
        + QStringLiteral(" from DIARIO join CONTA on CONTA.CODCONTA = DIARIO.CODCONTA"
                         " join TabelasQVR..DOCUMENT DOCUMENT on DOCUMENT.CODDOC = DIARIO.CODDOC"
                         " join DIARIO ENTRADA on ENTRADA.NUMLANORI = DIARIO.NUMLAN"
                         " join CONTA DESTINO on DESTINO.CODCONTA = ENTRADA.CODCONTA"
                         " left outer join FILIAL on FILIAL.FILIAL = DESTINO.FILIAL"
                         " cross join PEMPRESA"
                         " where DIARIO.DataEnvioPgtoEsc is not null and DIARIO.TRANSF = 'S'")
        + comum;
    // Wrapping the union as "t" lets a caller add a "where" or an order over the final column
    // names, accents and spaces included. The text therefore ends right after the alias, with no
    // condition of its own.
    return QStringLiteral("select * from (") + documento + QStringLiteral(" union all ") + parcela + QStringLiteral(" union all ") + transferencia
           + QStringLiteral(") t");
}

// The work goes in order: connect the queries, give their statements and field types, link the
// details to the payments, register them in the report, and then draw the bands that refer to them
// by name.
TPgtoEscrituralRelVisualizacao::TPgtoEscrituralRelVisualizacao(QWidget *dono, bool bradesco) : TVisualizacaoDeRelatorio(dono), Bradesco(bradesco)
{
    setObjectName(bradesco ? QStringLiteral("PgtoEscrituralBRRelVisualizacao") : QStringLiteral("PgtoEscrituralRelVisualizacao"));
    setWindowTitle(QStringLiteral("Pagamento escritural: Listagem"));
    // Without a data module the queries are left unconnected, but the fields and the page are
    // still built.
    for (db::Dataset *d : {&PgtoEscritural, &Categoria, &CentroCusto}) {
        if (ModuloDados) {
            ModuloDados->LigarDataSet(*d);
            d->setConnection(&ModuloDados->Empresa);
        }
        d->setLockType(db::LockType::ReadOnly);
    }
    // The second line stands apart from the statement as a place for the filter. Left as it is, it
    // is a plain SQL comment and all the payments are returned.
    PgtoEscritural.setSql(QStringList{SqlDaListagemDePagamentos(bradesco), QStringLiteral("/*WHERE*/")});
    // a union's columns carry no declared type: the values are given theirs
    for (const char *c : {"Valor", "Valor do documento", "Desconto", "Acréscimo"})
        PgtoEscritural.addField(QString::fromUtf8(c), db::FieldType::Float);
    for (const char *c : {"IdLcto", "Interno", "LctoBco", "Conta movimentada"})
        PgtoEscritural.addField(QString::fromUtf8(c), db::FieldType::Integer);
    // a date missing prints empty
    for (const char *c : {"Emissão", "Vencimento", "Data", "Data de envio"})
        PgtoEscritural.addField(QString::fromUtf8(c), db::FieldType::DateTime).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    // Only one half finds rows for a given payment, because a comparison with null matches
    // nothing: documents and instalments carry Interno with a null LctoBco, transfers the reverse.
    // An instalment shows the categories of its whole document, not a share of them.
    Categoria.setSql(QStringList{
        QString::fromUtf8("select DOCPAGEV.CONTAEV as Categoria, EVENTO.DESCEVENTO as \"Descrição\", DOCPAGEV.VALOR as Valor from DOCPAGEV"
                          " left outer join EVENTO on EVENTO.CONTAEV = DOCPAGEV.CONTAEV where DOCPAGEV.NUMDOC = :Interno"),
        QString::fromUtf8("union all select DIAEVENT.CONTAEV, EVENTO.DESCEVENTO, DIAEVENT.VALEVE from DIAEVENT"
                          " left outer join EVENTO on EVENTO.CONTAEV = DIAEVENT.CONTAEV where DIAEVENT.NUMLAN = :LctoBco"),
    });
    Categoria.addField(QStringLiteral("Valor"), db::FieldType::Float);
    // The parameters bear the names of the payment columns they follow. The header declares the
    // payments and their source before the details, so the details are destroyed first and never
    // point at a source already gone.
    Categoria.setMasterSource(&dtsPgtoEscritural);
    // Searches by Interno alone, so a transfer, whose Interno is null, shows no cost centres.
    CentroCusto.setSql(QString::fromUtf8("select DOCPAGCC.CONTACC as \"Centro de custo\", LCBA9.A09_DESCST as \"Descrição\", DOCPAGCC.VALOR as Valor"
                                         " from DOCPAGCC left outer join LCBA9 on LCBA9.CONTACC = DOCPAGCC.CONTACC where DOCPAGCC.NUMDOC = :Interno"));
    CentroCusto.setMasterSource(&dtsPgtoEscritural);
    // Frees the name "frpCampos" so that it can stand for this form's payments: the expressions on
    // the page find their data by that name.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), PgtoEscritural);
    Relatorio.addDataset(QStringLiteral("frpCategorias"), Categoria);
    // This name has no "p", unlike the other two. The band and its texts below spell it the same
    // way, so a change must reach them all.
    Relatorio.addDataset(QStringLiteral("frCentroCusto"), CentroCusto);
    Consultas << &PgtoEscritural << &Categoria << &CentroCusto;

    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape,
                                                    QStringLiteral("Pagamento escritural: Listagem"), 1060);
    const QString fonte = bradesco ? QStringLiteral("Times New Roman") : QStringLiteral("Arial");
    struct Coluna {
        const char *nome, *titulo;
        double x, largura;
        QString texto;
        bool direita;
    };
    // Width taken from the name column to fit the kind of payment at 390. With 70 the name runs
    // from 460 for 330, without it from 390 for 400; both end at 790, where the due date starts.
    const double mod = bradesco ? 70 : 0;
    // Each column starts where the one before ends, so widening one means moving all those to its
    // right. The column titled "Número" shows IdLcto, the key, not the document's own number.
    const Coluna colunas[] = {
        {"Banco", "Banco", 0, 40, QStringLiteral("[frpCampos.\"Banco destino\"]"), false},
        {"Inscricao", "Inscrição", 40, 100, QString::fromUtf8("[frpCampos.\"CNPJ ou CPF\"]"), false},
        {"Conta", "Conta", 140, 80, QStringLiteral("[frpCampos.\"Conta destino\"]"), false},
        {"Agencia", "Agência", 220, 50, QString::fromUtf8("[frpCampos.\"Número da agência destino\"]"), false},
        {"DtaPgto", bradesco ? "Dta pgt" : "Dta pgto", 270, 60, QStringLiteral("[frpCampos.\"Data\"]"), false},
        {"Numero", "Número", 330, 60, QStringLiteral("[frpCampos.\"IdLcto\"]"), false},
        {"Nome", "Nome / Histórico", 390 + mod, 400 - mod, QStringLiteral("[frpCampos.\"Nome\"]"), false},
        {"Vcto", "Vcto", 790, 70, QStringLiteral("[frpCampos.\"Vencimento\"]"), false},
        {"Valor", "Valor", 860, 100, MoedaDaListagem(QStringLiteral("frpCampos.\"Valor\"")), true},
    };
    report::Band &cab = pagina.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 58, 1060, 14));
    // The height of 28 leaves room for two lines of text, at 0 and at 14; the second one holds the
    // history.
    report::Band &linha = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndPagamento"), QRectF(0, 80, 1060, 28));
    linha.setDataset(QStringLiteral("frpCampos"));
    // One entry makes two texts, "Cab" plus the name in the header and "Det" plus the name in the
    // payment line, sharing position and width so that title and value stay aligned. The names
    // "Mod" and "Historico" are used apart from the table and must not enter it.
    for (const Coluna &c : colunas) {
        QFont f(fonte, 8);
        report::Memo &t = TextoDaListagem(cab, (QByteArray("Cab") + c.nome).constData(), c.x, c.largura, QString::fromUtf8(c.titulo), c.direita);
        f.setBold(true);
        t.setFont(f);
        TextoDaListagem(linha, (QByteArray("Det") + c.nome).constData(), c.x, c.largura, c.texto, c.direita).setFont(QFont(fonte, 8));
    }
    // Sits under the name, with the same left edge and width, hence the title "Nome / Histórico".
    // It shows the document's value beside the paid one of the Valor column.
    linha.addMemo(QStringLiteral("DetHistorico"), QRectF(390 + mod, 14, 400 - mod, 12),
                  QString::fromUtf8("[frpCampos.\"Histórico\"] Valor: [NUMERO([frpCampos.\"Valor do documento\"], 12, 2)]"))
        .setFont(QFont(fonte, 8));
    // Modalidade and "Tipo documento" exist only in the statement built with the flag on; drawn
    // without it, these texts would ask for columns the query does not return.
    if (bradesco) {
        TextoDaListagem(cab, "CabMod", 390, 70, QStringLiteral("Mod Tipo")).setFont(QFont(fonte, 8));
        // A document with a barcode prints "31 PG 04"; an instalment to a bank other than 237,
        // with a form that is neither 7 nor 8, prints "03 VC 05".
        TextoDaListagem(linha, "DetMod", 390, 70, QStringLiteral("[frpCampos.\"Modalidade\"] [frpCampos.\"Origem\"] [frpCampos.\"Tipo documento\"]"))
            .setFont(QFont(fonte, 8));
        report::Band &cat = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndCategorias"), QRectF(0, 112, 1060, 13));
        cat.setDataset(QStringLiteral("frpCategorias"));
        cat.addMemo(QStringLiteral("detCategoria"), QRectF(390, 0, 120, 12), QStringLiteral("[frpCategorias.\"Categoria\"]")).setFont(QFont(fonte, 8));
        cat.addMemo(QStringLiteral("DetCatDescricao"), QRectF(510, 0, 250, 12), QString::fromUtf8("[frpCategorias.\"Descrição\"]")).setFont(QFont(fonte, 8));
        // Ends at 860, where the Valor column begins, so that the split amounts are not read as
        // part of the payments' column.
        TextoDaListagem(cat, "DetCatValor", 760, 100, MoedaDaListagem(QStringLiteral("frpCategorias.\"Valor\"")), true).setFont(QFont(fonte, 8));
        report::Band &cc = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndCentrosDeCusto"), QRectF(0, 130, 1060, 13));
        cc.setDataset(QStringLiteral("frCentroCusto"));
        cc.addMemo(QStringLiteral("detCentroCusto"), QRectF(390, 0, 120, 12), QStringLiteral("[frCentroCusto.\"Centro de custo\"]")).setFont(QFont(fonte, 8));
        cc.addMemo(QStringLiteral("DetCCDescricao"), QRectF(510, 0, 250, 12), QString::fromUtf8("[frCentroCusto.\"Descrição\"]")).setFont(QFont(fonte, 8));
        TextoDaListagem(cc, "DetCCValor", 760, 100, MoedaDaListagem(QStringLiteral("frCentroCusto.\"Valor\"")), true).setFont(QFont(fonte, 8));
    }
    // Both totals name bndPagamento, so they run over the payment lines and not over the category
    // or cost centre lines printed between them.
    report::Band &resumo = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotais"), QRectF(0, 160, 1060, 30));
    resumo.addMemo(QStringLiteral("memTotais"), QRectF(0, 0, 100, 12), QStringLiteral("Totais")).setFont(QFont(fonte, 8, QFont::Bold));
    resumo.addMemo(QStringLiteral("memDocumentos"), QRectF(100, 0, 300, 12), QStringLiteral("Documentos enviados: [COUNT(bndPagamento)]"))
        .setFont(QFont(fonte, 8));
    resumo.addMemo(QStringLiteral("memValor"), QRectF(100, 14, 300, 12),
                   QStringLiteral("Valor pagamento: [FORMATFLOAT('#,##0.00', SUM([frpCampos.\"Valor\"], bndPagamento))]"))
        .setFont(QFont(fonte, 8));
}

TPgtoEscrituralRel::TPgtoEscrituralRel(QWidget *dono, bool bradesco, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Bradesco(bradesco)
{
    setObjectName(bradesco ? QStringLiteral("PgtoEscrituralBRRel") : QStringLiteral("PgtoEscrituralRel"));
    setWindowTitle(QStringLiteral("Pagamento escritural: Listagem"));
    // The template-driven listing offers only the fields its dataset returns.
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        // The condition that is never true brings the columns without reading any payment. It can
        // simply be appended because the statement ends at its alias.
        QStringList linhas{SqlDaListagemDePagamentos(bradesco) + QStringLiteral(" where 1 = 0")};
        // Must run before the text is handed to the dataset, which is given `linhas` as this call
        // leaves it.
        ModuloDados->SubstituirTabelasQVR(linhas);
        Campos.setSql(linhas);
        Campos.open();
    }
    // Comes last, when Campos is already open if there is a data module.
    Inicializar();
}

// The preview gets the same flag as the request form, so the columns offered there are the ones it
// will return. Its owner is the main window, not this form.
TVisualizacaoDeRelatorio *TPgtoEscrituralRel::CriarTelaDeVisualizacao() { return new TPgtoEscrituralRelVisualizacao(ui::mainWindow(), Bradesco); }

void AbrirPgtoEscrituralRel(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TPgtoEscrituralRel(ui::mainWindow(), false, std::move(solicitante)));
}

void AbrirPgtoEscrituralBRRel(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TPgtoEscrituralRel(ui::mainWindow(), true, std::move(solicitante)));
}
