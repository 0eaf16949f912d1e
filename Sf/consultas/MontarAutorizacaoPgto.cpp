/*
 * Searches the pending payables and instalments due in a period and lets the operator authorise or
 * withdraw authorisation for their payment. The search keeps the rows as read in `lidas_` and
 * copies them to a local dataset shown in the grid, each with its index back into `lidas_`.
 * Ticking a row changes that dataset and the running totals and enables "Aplicar", whose enabled
 * state stands for unsaved marks. Applying sends the rows whose mark differs from the one read;
 * each is compared with the database again and written in one transaction. `carregando_` silences
 * the dataset's handlers while the code itself fills or walks the list.
 */
#include "Sf/consultas/MontarAutorizacaoPgto.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Sf/consultas/AutorizacaoPgto.h"
#include "Sf/consultas/MostraDocpagIt.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace sf {

namespace {

// Values of DOCPAG.TIPO that mean a tax withheld, compared by exact text, accents included.
const char *const kRetencoes[] = {"INSS", "ISS", "IRRF", "INSSRPA", "RetençãoCSLL_COFINS_PIS", "RetençãoCSLL", "RetençãoCOFINS", "RetençãoPIS"};

db::Connection &Empresa() { return ModuloDados->Empresa; }

// A small read on the company connection, its parameters by name.
std::vector<QVariantList> Ler(const QString &sql, const QVariantMap &valores = {})
{
    db::Dataset d;
    d.setConnection(&Empresa());
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    // Each name in `valores` has to exist as a parameter in the SQL, so callers add a value only
    // when they also added its condition.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        d.paramByName(it.key()).setValue(it.value());
    d.open();
    std::vector<QVariantList> linhas;
    for (; !d.eof(); d.next()) {
        QVariantList l;
        // Values are kept by position, not by name: whoever changes the order of a select has to
        // change the indexes its caller reads.
        for (int i = 0; i < d.fieldCount(); ++i)
            l << d.field(i).value();
        linhas.push_back(l);
    }
    return linhas;
}

// First column of the first row; a null result may mean no row or a null in the column.
QVariant Primeiro(const QString &sql, const QVariantMap &valores = {})
{
    const auto linhas = Ler(sql, valores);
    return linhas.empty() ? QVariant() : linhas.front().value(0);
}

// Brings a value to one text form, so that what the search read can be compared with what the
// database has now. Null and blank become the same empty text, and a plain date gives the same
// text as a date and time at midnight.
QString Texto(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    // Two decimals keep floating-point noise from looking like a change: 1234.5 and 1234.5000001
    // both give "1234.50".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    return v.toString().trimmed();
}

// 'S' only when every document the invoice gathers is authorised; 'N' when it gathers none.
QVariant AutorizacaoEfetiva(const QVariant &sitautqui, int fatura)
{
    // Outside an invoice the document's own mark stands, null included.
    if (fatura == 0)
        return sitautqui;
    // 'N' sorts before 'S', so min() answers the question in one read: marks S, N, S give 'N'.
    const QVariant menor = Primeiro(QStringLiteral("select min(SITAUTQUI) from DOCPAG where FATURA = :FATURA and SITPGTO = 'T'"),
                                    {{QStringLiteral("FATURA"), fatura}});
    return menor.isNull() ? QVariant(QStringLiteral("N")) : menor;
}

QString NomeDoCadastro(const QVariant &numero)
{
    if (numero.isNull())
        return {};
    return Primeiro(QStringLiteral("select NOMECAD from CADASTRO where NUMCAD = :NUMCAD"), {{QStringLiteral("NUMCAD"), numero}}).toString();
}

// Chooses the history text by document type: a fixed text for a discount, a description of the
// originating document for a withheld tax, and the stored history for the rest. A withheld tax
// with no originating document also keeps its stored history.
QString HistoricoDoDocumento(const QString &tipo, const QVariant &historico, const QVariant &despesaPag, const QVariant &despesaRec)
{
    if (tipo == u"Desconto")
        return QStringLiteral("Estorno de desconto de duplicata");
    const bool retencao = std::any_of(std::begin(kRetencoes), std::end(kRetencoes), [&](const char *r) { return tipo == QString::fromUtf8(r); });
    if (retencao && (!despesaPag.isNull() || !despesaRec.isNull())) {
        // When both origins are filled the payable wins. The column and table names put into the
        // SQL come from the fixed texts below; the number goes as a parameter.
        const bool pagar = !despesaPag.isNull();
        const auto origem = Ler(QStringLiteral("select TIPO, %1, NUMINT, CODDOC, NUMDOC from %2 where NUMINT = :NUMINT")
                                    .arg(pagar ? QStringLiteral("FORNECEDOR") : QStringLiteral("CLIENTE"),
                                         pagar ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC")),
                                {{QStringLiteral("NUMINT"), pagar ? despesaPag : despesaRec}});
        // If the originating document no longer exists the list is empty, and value() then yields
        // nulls, so the text comes out with blanks where its data would be.
        const QVariantList o = origem.empty() ? QVariantList() : origem.front();
        return tipo + QStringLiteral(" de ") + o.value(0).toString().trimmed() + (pagar ? QStringLiteral(" a pagar ") : QStringLiteral(" a receber "))
               + QStringLiteral(" de ") + NomeDoCadastro(o.value(1)) + QString::fromUtf8(" nº Interno: ") + o.value(2).toString() + u' '
               + o.value(3).toString().trimmed() + u' ' + o.value(4).toString();
    }
    return historico.toString();
}

// Extra conditions for the search, written against alias `d`, which is DOCPAG in both halves of
// its union. The account filters use LIKE, so wildcards typed by the operator work. The limit is
// compared with VALORLCTO, the document's total, even for an instalment, and a limit of zero adds
// no condition.
QString CondicaoDoFiltro(const TFiltroAutorizacaoPgto &f)
{
    QString c;
    if (!f.Categoria.isEmpty())
        c += QStringLiteral(" and (exists (select 1 from DOCPAGCC x where x.NUMDOC = d.NUMINT and x.CONTAEV like :CONTAEV1)"
                            " or exists (select 1 from DOCPAGEV y where y.NUMDOC = d.NUMINT and y.CONTAEV like :CONTAEV2))");
    if (!f.CentroDeCusto.isEmpty())
        c += QStringLiteral(" and exists (select 1 from DOCPAGCC z where z.NUMDOC = d.NUMINT and z.CONTACC like :CONTACC)");
    if (f.Limite > 0)
        c += QStringLiteral(" and d.VALORLCTO <= :VALOR");
    return c;
}

} // namespace

// Lays the document out in fixed columns: code, a space, the number right-aligned in ten places,
// ten spaces and the series. The alignment makes text order follow number order within one code:
// 99 is padded with eight spaces and 100 with seven, so 99 comes first.
QString ComporDocumento(const QString &codigo, const QVariant &numero, const QString &serie)
{
    const QString n = numero.isNull() ? QString() : QString::number(numero.toLongLong());
    QString texto = codigo.trimmed() + u' ' + n.rightJustified(10, u' ') + QString(10, u' ') + serie.trimmed();
    // Only the left side is trimmed, for a document without a code; trailing spaces stay when
    // there is no series.
    qsizetype inicio = 0;
    while (inicio < texto.size() && texto.at(inicio) == u' ')
        ++inicio;
    return texto.mid(inicio);
}

// Returns one line per document or invoice, not one per row found. The SQL brings candidates;
// repeats, the operator's accounts and the authorisation mark are settled in the loop, since the
// mark of an invoice depends on the documents it gathers.
std::vector<TLinhaAutorizacaoPgto> PesquisarAutorizacaoPgto(const TFiltroAutorizacaoPgto &f)
{
    // a negative limit lets nothing through
    if (f.Limite < 0)
        return {};
    const QString filtro = CondicaoDoFiltro(f);
    // Compares whole days and ignores the time. For 10 to 12 May, a due date of 11 May gives -1
    // against the start and 1 against the end, and passes. %2 numbers the parameters, so each half
    // of the union has its own pair.
    const QString periodo = QStringLiteral("datediff(day, %1.DATAVENC, :DATAINI%2) <= 0 and datediff(day, %1.DATAVENC, :DATAFIN%2) >= 0");
    // Both halves must return the same columns in the same order, because the loop below reads
    // them by index from 0 (NUMINT) to 25 (NUMDESC). The first brings pending documents, the
    // second pending instalments with the data of their document. The coalesce keeps documents
    // without a TIPO, which a comparison with null would drop. The filter is repeated in the
    // second half with its parameters renamed.
    const QString sql = QString::fromUtf8(
        "select d.NUMINT, 0 as IDPARCELA, d.FATURA, d.TIPO, d.CODDOC, d.NUMDOC, d.SERDOC, null as CODDOCVC, null as NUMDOCVC, null as SERDOCVC,\n"
        "  d.FORNECEDOR, d.DATAEMI, d.DATAVENC, d.VALOR, d.VALORLCTO, d.HISTORICO, null as HISTVC, d.FILIAL, d.LOCAL, d.CODCONTA,\n"
        "  d.OPERACAO, d.AUTORIZADOR, d.SITAUTQUI, d.DespesaPag, d.DespesaRec, d.NUMDESC\n"
        "from DOCPAG d where %1 and d.SITPGTO = 'P' and coalesce(d.TIPO, '') <> 'Previsão'%3\n"
        "union all\n"
        "select d.NUMINT, v.Id, d.FATURA, d.TIPO, d.CODDOC, d.NUMDOC, d.SERDOC, v.CODDOC, v.NUMDOC, v.SERDOC,\n"
        "  d.FORNECEDOR, d.DATAEMI, v.DATAVENC, v.VALOR, d.VALORLCTO, d.HISTORICO, v.Historico, d.FILIAL, d.LOCAL, d.CODCONTA,\n"
        "  d.OPERACAO, d.AUTORIZADOR, d.SITAUTQUI, d.DespesaPag, d.DespesaRec, d.NUMDESC\n"
        "from DOCPAGVC v inner join DOCPAG d on d.NUMINT = v.NUMINT where %2 and v.SITPGTO = 'P'%4")
        .arg(periodo.arg(QStringLiteral("d"), QStringLiteral("1")), periodo.arg(QStringLiteral("v"), QStringLiteral("2")), filtro,
             QString(filtro).replace(QStringLiteral("CONTAEV1"), QStringLiteral("CONTAEV3")).replace(QStringLiteral("CONTAEV2"), QStringLiteral("CONTAEV4"))
                 .replace(QStringLiteral(":CONTACC"), QStringLiteral(":CONTACC2")).replace(QStringLiteral(":VALOR"), QStringLiteral(":VALOR2")));
    QVariantMap p{{QStringLiteral("DATAINI1"), QDateTime(f.De, QTime(0, 0))}, {QStringLiteral("DATAFIN1"), QDateTime(f.Ate, QTime(0, 0))},
                  {QStringLiteral("DATAINI2"), QDateTime(f.De, QTime(0, 0))}, {QStringLiteral("DATAFIN2"), QDateTime(f.Ate, QTime(0, 0))}};
    // These inserts follow the same tests as CondicaoDoFiltro; a value without its condition would
    // have no parameter to go to.
    if (!f.Categoria.isEmpty())
        for (const char *n : {"CONTAEV1", "CONTAEV2", "CONTAEV3", "CONTAEV4"})
            p.insert(QString::fromLatin1(n), f.Categoria);
    if (!f.CentroDeCusto.isEmpty()) {
        p.insert(QStringLiteral("CONTACC"), f.CentroDeCusto);
        p.insert(QStringLiteral("CONTACC2"), f.CentroDeCusto);
    }
    if (f.Limite > 0) {
        p.insert(QStringLiteral("VALOR"), f.Limite);
        p.insert(QStringLiteral("VALOR2"), f.Limite);
    }
    std::vector<QVariantList> linhas = Ler(sql, p);
    // by document, invoice and instalment, the document's own row first
    std::sort(linhas.begin(), linhas.end(), [](const QVariantList &a, const QVariantList &b) {
        // A null counts as 0 here, and the document's own row has instalment 0, so it comes before
        // its instalments. The loop keeps the first row of each group, so this order decides which
        // one is shown.
        return std::tuple(a.value(0).toLongLong(), a.value(2).toLongLong(), a.value(1).toLongLong())
               < std::tuple(b.value(0).toLongLong(), b.value(2).toLongLong(), b.value(1).toLongLong());
    });
    TListaRestricao restricao;
    // An operator restricted to certain accounts sees only the lines of those accounts.
    ObterRestricoesDoOperador(restricao, troConta);
    std::map<qint64, bool> vistos;
    std::map<int, QString> operadores;
    std::vector<TLinhaAutorizacaoPgto> r;
    for (const QVariantList &l : linhas) {
        const int fatura = l.value(2).toInt();
        // Invoices use the negative of their number so that they can't collide with documents:
        // document 50 has key 50, invoice 50 has key -50.
        const qint64 grupo = fatura == 0 ? l.value(0).toLongLong() : -qint64(fatura);
        // The group is marked as seen before the account and mark checks, so those judge its first
        // row alone.
        if (!vistos.emplace(grupo, true).second)
            continue;
        const QString conta = l.value(19).toString().trimmed();
        if (restricao.Restrita && !restricao.Codigos.contains(conta))
            continue;
        const QVariant autorizado = AutorizacaoEfetiva(l.value(22), fatura);
        const QString marca = autorizado.toString().trimmed().toUpper();
        // 'T' skips both tests. A null mark equals neither 'S' nor 'N', so such a line is listed
        // only under 'T'.
        if ((f.Autorizados == u'S' && marca != u"S") || (f.Autorizados == u'N' && marca != u"N"))
            continue;
        TLinhaAutorizacaoPgto linha;
        linha.Numint = l.value(0).toInt();
        linha.IdParcela = l.value(1).toInt();
        linha.Fatura = fatura;
        const QString tipo = l.value(3).toString().trimmed();
        QVariant codigo = l.value(4), numero = l.value(5);
        QString fornecedor = NomeDoCadastro(l.value(10));
        // A discount is shown with the code and number of the receivable it came from, found
        // through NUMDESC. The customer's name is used only if the payable gave no supplier name.
        if (tipo == u"Desconto" && !l.value(25).isNull()) {
            const auto rec = Ler(QStringLiteral("select CODDOC, NUMDOC, CLIENTE from DOCREC where NUMINT = :NUMINT"), {{QStringLiteral("NUMINT"), l.value(25)}});
            if (!rec.empty()) {
                codigo = rec.front().value(0);
                numero = rec.front().value(1);
                if (fornecedor.isEmpty())
                    fornecedor = NomeDoCadastro(rec.front().value(2));
            }
        }
        if (fornecedor.isEmpty())
            fornecedor = QStringLiteral("Indefinido");
        const int autorizador = l.value(21).toInt();
        // Names of authorisers are kept for the length of the search, so an operator who
        // authorised many lines is read once.
        if (!l.value(21).isNull() && !operadores.count(autorizador))
            operadores[autorizador] = Primeiro(QStringLiteral("select NOME from OPERADOR where Numero = :Numero"), {{QStringLiteral("Numero"), autorizador}}).toString();
        // The keys are the names in kColunas, and the ones in ColunasVerificadas are also looked
        // up here when applying. A key that matches no field is skipped by Pesquisar without a
        // message.
        QMap<QString, QVariant> &c = linha.Colunas;
        c.insert(QStringLiteral("Autorizado"), autorizado);
        c.insert(QString::fromUtf8("Código do documento"), codigo);
        c.insert(QString::fromUtf8("Número do documento"), numero);
        c.insert(QString::fromUtf8("Série do documento"), l.value(6));
        c.insert(QStringLiteral("Documento"), ComporDocumento(codigo.toString(), numero, l.value(6).toString()));
        c.insert(QStringLiteral("Documento da parcela"),
                 linha.IdParcela ? ComporDocumento(l.value(7).toString(), l.value(8), l.value(9).toString()) : QString());
        c.insert(QString::fromUtf8("Número do fornecedor"), l.value(10));
        c.insert(QStringLiteral("Fornecedor"), fornecedor);
        c.insert(QString::fromUtf8("Data de emissão"), l.value(11));
        c.insert(QStringLiteral("Vencimento"), l.value(12));
        c.insert(QStringLiteral("Valor"), l.value(13));
        c.insert(QStringLiteral("Valor total"), l.value(14));
        // An instalment shows the document's history and its own, joined by a slash; the special
        // texts for discounts and withheld taxes apply only to a document's own row.
        c.insert(QString::fromUtf8("Histórico"), linha.IdParcela ? l.value(15).toString() + u'/' + l.value(16).toString()
                                                                 : HistoricoDoDocumento(tipo, l.value(15), l.value(23), l.value(24)));
        c.insert(QString::fromUtf8("Número"), linha.Numint);
        // Null, not 0, on a document's own row, so the grid shows it blank.
        c.insert(QStringLiteral("Id da parcela"), linha.IdParcela ? QVariant(linha.IdParcela) : QVariant());
        c.insert(QStringLiteral("Fatura"), l.value(2));
        c.insert(QStringLiteral("Tipo do documento"), tipo);
        c.insert(QStringLiteral("Filial"), l.value(17));
        c.insert(QStringLiteral("Local"), l.value(18));
        c.insert(QStringLiteral("Conta"), l.value(19));
        c.insert(QString::fromUtf8("Código da operação"), l.value(20));
        c.insert(QString::fromUtf8("Operação"), Primeiro(QStringLiteral("select DESCOPE from OPERACAO where OPERACAO = :OPERACAO"),
                                                          {{QStringLiteral("OPERACAO"), l.value(20)}}));
        c.insert(QStringLiteral("Autorizador"), l.value(21));
        c.insert(QStringLiteral("Nome do autorizador"), l.value(21).isNull() ? QString() : operadores[autorizador]);
        r.push_back(std::move(linha));
    }
    return r;
}

// The document's verified columns as they are now, in the text form of Texto. An empty map means
// that the document no longer exists.
QMap<QString, QString> SituacaoAtualDoPgto(int numint)
{
    const auto linhas = Ler(QStringLiteral("select FORNECEDOR, DATAEMI, VALORLCTO, LOCAL, CODCONTA, AUTORIZADOR, SITAUTQUI, FATURA from DOCPAG where NUMINT = :NUMINT"),
                            {{QStringLiteral("NUMINT"), numint}});
    QMap<QString, QString> r;
    if (linhas.empty())
        return r;
    const QVariantList &l = linhas.front();
    // The first six columns of the select must follow the order of ColunasVerificadas, since the
    // names are taken from there by position.
    for (int i = 0; i < 6; ++i)
        r.insert(QString::fromUtf8(ColunasVerificadas[i]), Texto(l.value(i)));
    // Goes through the same function as the search, so the two marks are comparable.
    r.insert(QStringLiteral("Autorizado"), Texto(AutorizacaoEfetiva(l.value(6), l.value(7).toInt())));
    return r;
}

// Writes the changed marks, all or none: the first line refused throws before the commit, and the
// lines already written in this call are undone with it. An empty list writes nothing.
void AplicarAutorizacoesPgto(const std::vector<TMarcaDePgto> &marcas)
{
    db::TransactionGuard transacao(Empresa());
    db::Dataset log(QStringLiteral("insRegMov"));
    log.setConnection(&Empresa());
    log.setSql(QStringLiteral("exec RegistrarMovimento @Operador = :Operador, @Tabela = 'DOCPAG', @Tipo = :Tipo, @Complemento = :Complemento"));
    for (const TMarcaDePgto &m : marcas) {
        const TLinhaAutorizacaoPgto &l = m.Linha;
        // The mark shown for an invoice is worked out from the documents it gathers, so it isn't
        // set on the line itself.
        if (l.Fatura != 0)
            throw EErro(QStringLiteral("Documento faturado não pode ser autorizado nem desautorizado"));
        const QMap<QString, QString> atual = SituacaoAtualDoPgto(l.Numint);
        if (atual.isEmpty())
            throw EErro(QStringLiteral("Documento %1 não encontrado, deve ter sido excluído por outro usuário").arg(l.Numint));
        // Optimistic check: nothing was locked since the search, so any verified column that
        // differs from what the operator saw stops the batch. It has to run before AutorizarPgto
        // writes to the document.
        for (const char *coluna : ColunasVerificadas) {
            const QString nome = QString::fromUtf8(coluna);
            const QString lido = Texto(l.Colunas.value(nome));
            if (lido != atual.value(nome))
                throw EErro(QStringLiteral("Campo %1 foi alterado por outro usuário de '%2' para '%3'. Refaça a pesquisa e tente "
                                           "autorizar(ou desautorizar) este pagamento novamente")
                                .arg(nome, lido, atual.value(nome)));
        }
        // Receives the connection that holds the transaction, so the mark and its log row are
        // committed together.
        AutorizarPgto(l.Numint, m.Novo, &Empresa());
        log.paramByName(QStringLiteral("Operador")).setValue(ModuloDados->ObterNomeOperador());
        log.paramByName(QStringLiteral("Tipo")).setValue(m.Novo == u"S" ? QStringLiteral("Autorização de pgto") : QStringLiteral("Desautorização de pgto"));
        // For document 12 the log says "Número=12,Parcela=", and for its instalment 3
        // "Número=12,Parcela=3". The instalment is only recorded; the authorisation is given to
        // the document.
        log.paramByName(QStringLiteral("Complemento"))
            .setValue(QStringLiteral("Número=%1,Parcela=%2").arg(l.Numint).arg(l.IdParcela ? QString::number(l.IdParcela) : QString()));
        log.execSQL();
    }
    transacao.commit();
}

} // namespace sf

namespace {

QDateEdit *CaixaDeData(QWidget *dono, const char *nome, const QDate &data)
{
    auto *d = new QDateEdit(dono);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setDate(data);
    return d;
}

QString Moeda(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toCurrencyString(v, QStringLiteral("R$"), 2); }

// One column of the list, used both to create the dataset's field and to describe it to the grid.
struct Coluna {
    const char *nome;
    db::FieldType tipo;
    // Size of a text field; 0 for the other types.
    int tamanho;
    int largura;  // 0: hidden
};
// Names are the keys that PesquisarAutorizacaoPgto fills, and their order is the order in the
// grid. "Linha" is the hidden index of the row in `lidas_`, which "Aplicar" needs to find the
// values originally read.
const Coluna kColunas[] = {
    {"Autorizado", db::FieldType::String, 1, 3},
    {"Documento", db::FieldType::String, 26, 20},
    {"Documento da parcela", db::FieldType::String, 26, 14},
    {"Número do fornecedor", db::FieldType::Integer, 0, 8},
    {"Fornecedor", db::FieldType::String, 45, 30},
    {"Data de emissão", db::FieldType::DateTime, 0, 10},
    {"Vencimento", db::FieldType::DateTime, 0, 10},
    {"Valor", db::FieldType::Float, 0, 12},
    {"Valor total", db::FieldType::Float, 0, 12},
    {"Histórico", db::FieldType::String, 201, 35},
    {"Número", db::FieldType::Integer, 0, 8},
    {"Id da parcela", db::FieldType::Integer, 0, 6},
    {"Fatura", db::FieldType::Integer, 0, 6},
    {"Tipo do documento", db::FieldType::String, 30, 12},
    {"Filial", db::FieldType::String, 3, 4},
    {"Local", db::FieldType::String, 3, 4},
    {"Conta", db::FieldType::String, 10, 6},
    {"Código da operação", db::FieldType::String, 3, 4},
    {"Operação", db::FieldType::String, 45, 20},
    {"Autorizador", db::FieldType::Integer, 0, 6},
    {"Nome do autorizador", db::FieldType::String, 45, 20},
    {"Linha", db::FieldType::Integer, 0, 0},
};

} // namespace

// Builds the list, the widgets and the handlers, then opens the empty list and restores the
// operator's options. Options come last because restoring them fires the handlers connected above,
// which use the widgets and the datasets.
TMontarAutorizacaoPgto::TMontarAutorizacaoPgto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), docpag_(std::make_unique<db::Dataset>(QStringLiteral("qryDocpag"))),
      vinculados_(std::make_unique<db::Dataset>(QStringLiteral("qryVinculados"))),
      fonte_(std::make_unique<db::DataSource>(docpag_.get())), fonteVinculados_(std::make_unique<db::DataSource>(vinculados_.get()))
{
    setObjectName(QStringLiteral("MontarAutorizacaoPgto"));
    setWindowTitle(QString::fromUtf8("Autorização de pagamento"));
    // Throwing here means that no window is created when the configuration doesn't use
    // authorisation.
    if (!UsarAutorizacaoPgto())
        throw EErro(QString::fromUtf8("O Tessela não está configurado para usar autorização para pagamento, ir em 'Banco de Dados/Opções' na "
                                      "guia 'Financeiro' e marcar a opção 'Exigir autorização para pagamentos'"));
    const QDate hoje = ModuloDados->ObterDataServidor();
    // Read once per window and passed to each search: negative lists nothing, zero lists without
    // limit.
    limite_ = ObterLimitePagamentoOperador();

    // The list lives in the window: only "Aplicar" writes the marks.
    db::Dataset &d = *docpag_;
    d.setLocal(true);
    QStringList colunas;
    for (const Coluna &c : kColunas) {
        db::Field &f = d.addField(QString::fromUtf8(c.nome), c.tipo, c.tamanho);
        if (c.tipo == db::FieldType::Float)
            f.setDisplayFormat(QStringLiteral("#,##0.00"));
        // Tab-separated description for the grid: field, width, title and a final T except on
        // "Autorizado". "Documento" with width 20 gives Documento, 20, Documento, T. The
        // string_view makes the comparison by text and not by pointer.
        if (c.largura)
            colunas << QStringLiteral("%1\t%2\t%1%3").arg(QString::fromUtf8(c.nome)).arg(c.largura).arg(c.nome == std::string_view("Autorizado") ? QString() : QStringLiteral("\tT"));
    }
    // Runs for a tick in the grid and for the context menu's marks alike, so totals and "Aplicar"
    // follow both.
    d.fieldByName(QStringLiteral("Autorizado")).onChange.set([this](db::Field &) { AutorizadoMudou(); });
    // set before the grid binds, which chains its own after these
    d.afterScroll.set([this](db::Dataset &) {
        if (!carregando_)
            AbrirVinculados();
    });

    auto *layout = new QVBoxLayout(this);
    auto *filtro = new QHBoxLayout;
    auto *vencimento = new QGroupBox(QStringLiteral("Vencimento"), this);
    auto *lv = new QHBoxLayout(vencimento);
    edtDe = CaixaDeData(vencimento, "edtDe", hoje);
    edtAte = CaixaDeData(vencimento, "edtAte", hoje);
    lv->addWidget(new QLabel(QStringLiteral("De:"), vencimento));
    lv->addWidget(edtDe);
    lv->addWidget(new QLabel(QString::fromUtf8("Até:"), vencimento));
    lv->addWidget(edtAte);
    filtro->addWidget(vencimento);
    auto *rdgAutorizados = new QGroupBox(QStringLiteral("Autorizados"), this);
    rdgAutorizados->setObjectName(QStringLiteral("rdgAutorizados"));
    auto *lr = new QHBoxLayout(rdgAutorizados);
    rdgSim = new QRadioButton(QStringLiteral("Sim"), rdgAutorizados);
    rdgNao = new QRadioButton(QString::fromUtf8("Não"), rdgAutorizados);
    rdgTodos = new QRadioButton(QStringLiteral("Todos"), rdgAutorizados);
    for (QRadioButton *r : {rdgSim, rdgNao, rdgTodos})
        lr->addWidget(r);
    rdgSim->setChecked(true);
    filtro->addWidget(rdgAutorizados);
    const auto rotulado = [this, filtro](const QString &rotulo, const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        auto *l = new QLabel(rotulo, this);
        l->setBuddy(e);
        filtro->addWidget(l);
        filtro->addWidget(e);
        return e;
    };
    edtContaev = rotulado(QStringLiteral("Categoria"), "edtContaev");
    edtContacc = rotulado(QStringLiteral("Centro de custo"), "edtContacc");
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    filtro->addWidget(btnPesquisar);
    layout->addLayout(filtro);

    auto *totais = new QHBoxLayout;
    cbxTotalizar = new QCheckBox(QStringLiteral("&Totalizar"), this);
    cbxTotalizar->setObjectName(QStringLiteral("cbxTotalizar"));
    edtTipoTotal = new QComboBox(this);
    edtTipoTotal->setObjectName(QStringLiteral("edtTipoTotal"));
    // ValorDaLinha and the saved options use the position of these items, so a new order would
    // change the meaning of options already stored.
    edtTipoTotal->addItems({QStringLiteral("valor autorizado"), QStringLiteral("valor"), QStringLiteral("valor total")});
    totais->addWidget(cbxTotalizar);
    totais->addWidget(edtTipoTotal);
    const auto total = [this, totais](const QString &rotulo, const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        auto *l = new QLabel(rotulo, this);
        l->setBuddy(e);
        totais->addWidget(l);
        totais->addWidget(e);
        return e;
    };
    edtNaoAutorizado = total(QString::fromUtf8("Não autorizado:"), "edtNaoAutorizado");
    edtAutorizado = total(QStringLiteral("Autorizado:"), "edtAutorizado");
    edtDiferenca = total(QString::fromUtf8("Diferença:"), "edtDiferenca");
    totais->addStretch(1);
    layout->addLayout(totais);

    grdDocumentos = new TGradeEdicao(this);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    // The check box reads and writes the letters 'S' and 'N' directly in the field.
    grdDocumentos->setControlType({QStringLiteral("Autorizado;CheckBox;S;N")});
    grdDocumentos->setUseDatasetFields(false);
    grdDocumentos->setTitleButtons(true);
    grdDocumentos->setMultiSelect(true);
    grdDocumentos->setSelected(colunas);
    grdDocumentos->setDataSource(fonte_.get());
    grdDocumentos->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *marcar = new QAction(QStringLiteral("Marcar documentos selecionados"), grdDocumentos);
    marcar->setObjectName(QStringLiteral("ppiMarcar"));
    auto *desmarcar = new QAction(QStringLiteral("Desmarcar documentos selecionados"), grdDocumentos);
    desmarcar->setObjectName(QStringLiteral("ppiDesmarcar"));
    auto *itens = new QAction(QStringLiteral("Ver itens..."), grdDocumentos);
    itens->setObjectName(QStringLiteral("ppiItens"));
    grdDocumentos->addAction(marcar);
    grdDocumentos->addAction(desmarcar);
    grdDocumentos->addAction(itens);
    layout->addWidget(grdDocumentos, 3);

    db::Dataset &v = *vinculados_;
    v.setConnection(&ModuloDados->Empresa);
    v.setLockType(db::LockType::ReadOnly);
    // What is pending behind the current line: the document itself, the other documents of its
    // invoice, and their instalments, by due date. Each half has its own parameters, filled with
    // the same values by AbrirVinculados. Valor must stay the second column, where the footer
    // total is placed.
    v.setSql(QString::fromUtf8(
        "select d.DATAVENC as Vencimento, d.VALOR as Valor, d.CODDOC as Documento, null as Parcela, d.HISTORICO as [Histórico],\n"
        "  d.DATAEMI as [Emissão], d.TIPO as [Tipo do documento]\n"
        "from DOCPAG d where d.SITPGTO = 'P' and (d.NUMINT = :NUMINT1 or d.FATURA = :FATURA1)\n"
        "union all\n"
        "select v.DATAVENC, v.VALOR, v.CODDOC, v.Id, v.Historico, d.DATAEMI, d.TIPO\n"
        "from DOCPAGVC v inner join DOCPAG d on d.NUMINT = v.NUMINT where v.SITPGTO = 'P' and (d.NUMINT = :NUMINT2 or d.FATURA = :FATURA2)\n"
        "order by 1"));
    grdVinculados = new ui::DatasetGrid(this);
    grdVinculados->setObjectName(QStringLiteral("grdVinculados"));
    grdVinculados->setShowFooter(true);
    grdVinculados->setDataSource(fonteVinculados_.get());
    layout->addWidget(grdVinculados, 1);

    auto *inferior = new QHBoxLayout;
    cbxNaoMostrarVinculados = new QCheckBox(QString::fromUtf8("&Não mostrar documentos com autorização vinculada"), this);
    cbxNaoMostrarVinculados->setObjectName(QStringLiteral("cbxNaoMostrarVinculados"));
    inferior->addWidget(cbxNaoMostrarVinculados);
    inferior->addStretch(1);
    btnAplicar = new QPushButton(QStringLiteral("Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    // Enabled only by a changed mark; Pesquisar and FormCloseQuery read this state to know whether
    // there is something to lose.
    btnAplicar->setEnabled(false);
    btnListarGrid = new QPushButton(QStringLiteral("Listar..."), this);
    btnListarGrid->setObjectName(QStringLiteral("btnListarGrid"));
    btnListarGrid->setToolTip(QStringLiteral("Listar documentos autorizados"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnAplicar, btnListarGrid, btnFechar})
        inferior->addWidget(b);
    layout->addLayout(inferior);
    resize(1000, 600);

    const auto protegido = [this](const char *nome, auto f) { return Protegido(this, QString::fromLatin1(nome), f); };
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("TMontarAutorizacaoPgto::btnPesquisarClick", [this] { btnPesquisarClick(); }));
    connect(btnAplicar, &QPushButton::clicked, this, protegido("TMontarAutorizacaoPgto::btnAplicarClick", [this] { btnAplicarClick(); }));
    connect(btnListarGrid, &QPushButton::clicked, this, protegido("TMontarAutorizacaoPgto::btnListarGridClick", [this] { btnListarGridClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(marcar, &QAction::triggered, this, protegido("TMontarAutorizacaoPgto::ppiMarcarClick", [this] { ppiMarcarClick(); }));
    connect(desmarcar, &QAction::triggered, this, protegido("TMontarAutorizacaoPgto::ppiDesmarcarClick", [this] { ppiDesmarcarClick(); }));
    connect(itens, &QAction::triggered, this, protegido("TMontarAutorizacaoPgto::ppiItensClick", [this] {
                if (docpag_->isEmpty())
                    return;
                const int numint = docpag_->fieldByName(QString::fromUtf8("Número")).asInteger();
                // The items window is created at the first use and then found again as a child of
                // this one.
                auto *janela = findChild<TMostraDocpagIt *>();
                if (!janela)
                    janela = new TMostraDocpagIt(this);
                janela->MostrarItens(numint, QString::number(numint));
                janela->setWindowTitle(QString::fromUtf8("Itens da nota nº ") + QString::number(numint));
                janela->exec();
            }));
    // A click on a title searches again in that column's order, so marks not yet applied bring up
    // the question in Pesquisar.
    connect(grdDocumentos, &ui::DatasetGrid::titleClicked, this, protegido("TMontarAutorizacaoPgto::grdDocumentosTitleButtonClick", [this](db::Field *f) {
                if (f)
                    Pesquisar(f->fieldName(), false);
            }));
    // Shared by the check box and the kind of total. Turning totals on, or changing their kind,
    // repeats the search so that the sums start from the marks in the database; with no rows only
    // the boxes are refreshed.
    const auto refazerTotais = protegido("TMontarAutorizacaoPgto::cbxTotalizarClick", [this] {
        const bool ligado = cbxTotalizar->isChecked();
        for (QWidget *w : std::initializer_list<QWidget *>{edtTipoTotal, edtNaoAutorizado, edtAutorizado, edtDiferenca})
            w->setEnabled(ligado);
        if (ligado && docpag_->isActive() && !docpag_->isEmpty())
            Pesquisar(ordem_, true);
        else
            MostrarTotais();
    });
    connect(cbxTotalizar, &QCheckBox::toggled, this, refazerTotais);
    connect(edtTipoTotal, &QComboBox::currentIndexChanged, this, refazerTotais);
    connect(cbxNaoMostrarVinculados, &QCheckBox::toggled, this, protegido("TMontarAutorizacaoPgto::cbxNaoMostrarVinculadosClick", [this](bool ocultar) {
                grdVinculados->setVisible(!ocultar);
                if (ocultar) {
                    vinculados_->close();
                    // With the linked list closed there is no linked value to add, so the sum
                    // can't keep that of the last line.
                    vinculado_ = 0;
                } else {
                    AbrirVinculados();
                }
                // "valor autorizado" is summed from the linked documents, so a change in their
                // visibility turns these totals off.
                if (edtTipoTotal->currentIndex() == 0)
                    cbxTotalizar->setChecked(false);
            }));
    d.open();
    LerOpcoes();
    // Done by hand because toggled isn't emitted when the restored option equals the box's initial
    // state.
    for (QWidget *w : std::initializer_list<QWidget *>{edtTipoTotal, edtNaoAutorizado, edtAutorizado, edtDiferenca})
        w->setEnabled(cbxTotalizar->isChecked());
    btnPesquisar->setFocus();
    InicializarCustomizacao();
}

// The datasets and sources are members and go before the base class deletes the child grids, so
// the grids are detached first. The scroll handler is removed too, as it uses this window.
TMontarAutorizacaoPgto::~TMontarAutorizacaoPgto()
{
    grdDocumentos->setDataSource(nullptr);
    grdVinculados->setDataSource(nullptr);
    docpag_->afterScroll.clear();
}

// Searches with the filters on screen and rebuilds the list in the order of the column `ordem`, or
// of "Documento" when it is empty. `silencioso` drops only the notice of an empty result; the
// question about unsaved marks is still asked.
void TMontarAutorizacaoPgto::Pesquisar(const QString &ordem, bool silencioso)
{
    db::Dataset &d = *docpag_;
    // A tick still being edited is posted first, so it counts as an unsaved mark in the next test.
    if (d.isEditing())
        d.post();
    // Any other answer leaves the list, the marks and the current order untouched.
    if (btnAplicar->isEnabled()
        && MensagemPergunta(QString::fromUtf8("Fazendo nova pesquisa as alterações feitas por você serão perdidas, é necessário aplicar para "
                                              "confirmá-las. Fazer nova pesquisa ?"),
                            4 | 0x100) != 6)
        return;
    TAmpulheta ampulheta;
    sf::TFiltroAutorizacaoPgto f;
    f.De = edtDe->date();
    f.Ate = edtAte->date();
    f.Autorizados = rdgSim->isChecked() ? u'S' : rdgNao->isChecked() ? u'N' : u'T';
    f.Categoria = edtContaev->text().trimmed();
    f.CentroDeCusto = edtContacc->text().trimmed();
    f.Limite = limite_;
    lidas_ = sf::PesquisarAutorizacaoPgto(f);
    const QString chave = ordem.isEmpty() ? QStringLiteral("Documento") : ordem;
    // Ties, and values that can't be ordered against each other, fall back to the document text.
    std::stable_sort(lidas_.begin(), lidas_.end(), [&chave](const sf::TLinhaAutorizacaoPgto &a, const sf::TLinhaAutorizacaoPgto &b) {
        const QVariant x = a.Colunas.value(chave), y = b.Colunas.value(chave);
        const int c = QVariant::compare(x, y) == QPartialOrdering::Less ? -1 : QVariant::compare(x, y) == QPartialOrdering::Greater ? 1 : 0;
        if (c != 0)
            return c < 0;
        return a.Colunas.value(QStringLiteral("Documento")).toString() < b.Colunas.value(QStringLiteral("Documento")).toString();
    });
    ordem_ = ordem;
    grdDocumentos->datasetModel()->setHighlightedTitle(chave, ui::orderTitleColour());
    vinculados_->close();
    // Filling the rows would otherwise look like the operator ticking each one, and each scroll
    // would query the linked documents.
    carregando_ = true;
    d.disableControls();
    try {
        d.close();
        d.open();
        for (std::size_t i = 0; i < lidas_.size(); ++i) {
            d.append();
            for (auto it = lidas_[i].Colunas.cbegin(); it != lidas_[i].Colunas.cend(); ++it)
                if (db::Field *campo = d.findField(it.key()))
                    campo->setValue(it.value());
            // The index is taken after the sort, so `lidas_` must keep this order until the next
            // search.
            d.fieldByName(QStringLiteral("Linha")).setValue(int(i));
            d.post();
        }
        d.first();
    } catch (...) {
        // Both are restored before the error goes on; otherwise the grid would stay frozen and
        // later ticks would be ignored.
        carregando_ = false;
        d.enableControls();
        throw;
    }
    d.enableControls();
    carregando_ = false;
    // Totalizar may walk the list and open the linked documents of each line, so those of the line
    // now current are opened after it.
    Totalizar();
    AbrirVinculados();
    if (!silencioso && lidas_.empty())
        MensagemAdvertencia(QStringLiteral("Nenhum documento a pagar foi encontrado"));
}

// Loads the linked documents of the current line and leaves their sum in `vinculado_`. The sum is
// cleared before the early return, so a line without linked documents on show counts as zero.
void TMontarAutorizacaoPgto::AbrirVinculados()
{
    db::Dataset &v = *vinculados_;
    v.close();
    vinculado_ = 0;
    if (cbxNaoMostrarVinculados->isChecked() || !docpag_->isActive() || docpag_->isEmpty())
        return;
    const QVariant numint = docpag_->fieldByName(QString::fromUtf8("Número")).value();
    const QVariant fatura = docpag_->fieldByName(QStringLiteral("Fatura")).value();
    for (const char *n : {"NUMINT1", "NUMINT2"})
        v.paramByName(QString::fromLatin1(n)).setValue(numint);
    // A line without an invoice looks for -1 instead of null, leaving the match to the document's
    // number.
    for (const char *n : {"FATURA1", "FATURA2"})
        v.paramByName(QString::fromLatin1(n)).setValue(fatura.isNull() ? QVariant(-1) : fatura);
    v.open();
    for (v.first(); !v.eof(); v.next())
        vinculado_ += v.fieldByName(QStringLiteral("Valor")).asFloat();
    v.first();
    grdVinculados->setFooterText(1, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(vinculado_, 'f', 2));
}

// What the current line adds to the totals, by the kind chosen. For "valor autorizado" it is the
// sum left by AbrirVinculados, which must have run for this same line.
double TMontarAutorizacaoPgto::ValorDaLinha()
{
    switch (edtTipoTotal->currentIndex()) {
    case 0:
        return vinculado_;
    case 1:
        return docpag_->fieldByName(QStringLiteral("Valor")).asFloat();
    default:
        return docpag_->fieldByName(QStringLiteral("Valor total")).asFloat();
    }
}

// Sums the list from scratch after a search. The rows then match the database, so "Aplicar" is
// disabled here, before the test of whether totals are wanted.
void TMontarAutorizacaoPgto::Totalizar()
{
    btnAplicar->setEnabled(false);
    autorizado_ = naoAutorizado_ = 0;
    if (!cbxTotalizar->isChecked()) {
        MostrarTotais();
        return;
    }
    db::Dataset &d = *docpag_;
    // False only for "valor autorizado" with the linked documents hidden; the lines are then
    // skipped and both sums stay zero.
    const bool vinculados = edtTipoTotal->currentIndex() != 0 || !cbxNaoMostrarVinculados->isChecked();
    // Keeps the scroll handler out of the walk: the linked documents are opened below only for the
    // kind of total that needs them.
    carregando_ = true;
    for (d.first(); !d.eof(); d.next()) {
        if (edtTipoTotal->currentIndex() == 0 && !vinculados)
            continue;
        if (edtTipoTotal->currentIndex() == 0)
            AbrirVinculados();
        const double v = ValorDaLinha();
        (d.fieldByName(QStringLiteral("Autorizado")).asString() == u"S" ? autorizado_ : naoAutorizado_) += v;
    }
    carregando_ = false;
    // Moves after the flag is cleared, so this scroll can open the linked documents of the first
    // line again.
    d.first();
    MostrarTotais();
}

// With totals off the boxes are blank and not zero. The difference is authorised minus not
// authorised and may be negative: 120 against 300 shows -180.
void TMontarAutorizacaoPgto::MostrarTotais()
{
    const bool ligado = cbxTotalizar->isChecked();
    edtNaoAutorizado->setText(ligado ? Moeda(naoAutorizado_) : QString());
    edtAutorizado->setText(ligado ? Moeda(autorizado_) : QString());
    edtDiferenca->setText(ligado ? Moeda(autorizado_ - naoAutorizado_) : QString());
}

// Moves the line's value from one sum to the other instead of adding the list up again. With 300
// authorised and 120 not, ticking a line of 50 gives 350 and 70.
void TMontarAutorizacaoPgto::AutorizadoMudou()
{
    if (carregando_)
        return;
    btnAplicar->setEnabled(true);
    const double v = ValorDaLinha();
    if (docpag_->fieldByName(QStringLiteral("Autorizado")).asString() == u"S") {
        naoAutorizado_ -= v;
        autorizado_ += v;
    } else {
        autorizado_ -= v;
        naoAutorizado_ += v;
    }
    MostrarTotais();
}

// Sets the same mark on the selected rows, or on the current one when none is selected, then
// returns to where the operator was.
void TMontarAutorizacaoPgto::MarcarSelecionados(const QString &marca)
{
    db::Dataset &d = *docpag_;
    if (!d.isActive() || d.isEmpty())
        return;
    const int atual = d.recNo();
    QList<int> linhas = grdDocumentos->selectedRows();
    if (linhas.isEmpty())
        linhas << atual;
    for (int r : linhas) {
        // `carregando_` stays off on purpose of this step: the scroll loads the linked documents
        // of the row, and AutorizadoMudou needs their sum when the mark changes just below.
        d.setRecNo(r);
        d.edit();
        d.fieldByName(QStringLiteral("Autorizado")).setValue(marca);
        d.post();
    }
    d.setRecNo(atual);
    grdDocumentos->clearSelection();
}

// Sends the real changes and searches again to show the result. If applying fails, the error
// leaves before the end: the marks stay in the grid and "Aplicar" stays enabled.
void TMontarAutorizacaoPgto::btnAplicarClick()
{
    db::Dataset &d = *docpag_;
    if (d.isEditing())
        d.post();
    std::vector<sf::TMarcaDePgto> marcas;
    for (d.first(); !d.eof(); d.next()) {
        // The row as the search read it, not as the grid has it: its values are what
        // AplicarAutorizacoesPgto compares with the database.
        const sf::TLinhaAutorizacaoPgto &lida = lidas_.at(std::size_t(d.fieldByName(QStringLiteral("Linha")).asInteger()));
        const QString novo = d.fieldByName(QStringLiteral("Autorizado")).asString().trimmed().toUpper();
        const QString antes = lida.Colunas.value(QStringLiteral("Autorizado")).toString().trimmed().toUpper();
        // ticked and unticked again is no change
        if (novo != antes)
            marcas.push_back({lida, novo.isEmpty() ? QStringLiteral("N") : novo});
    }
    d.first();
    {
        TAmpulheta ampulheta;
        // Blocks the window while the marks are written; it is enabled again on failure too, or
        // the operator couldn't even close it.
        setEnabled(false);
        try {
            sf::AplicarAutorizacoesPgto(marcas);
        } catch (...) {
            setEnabled(true);
            throw;
        }
        setEnabled(true);
    }
    // Must come before the search, which would otherwise ask about losing marks that were just
    // saved.
    btnAplicar->setEnabled(false);
    Pesquisar(ordem_, true);
}

void TMontarAutorizacaoPgto::btnListarGridClick()
{
    ImprimirLista(QString::fromUtf8("Autorização de pagamento: Prévia"), *docpag_);
}

// Asks before unsaved marks are lost; a refusal keeps the window open and saves no options.
// Otherwise the options are stored before the base class has its turn.
void TMontarAutorizacaoPgto::FormCloseQuery(bool &podeFechar)
{
    if (btnAplicar->isEnabled()
        && MensagemPergunta(QString::fromUtf8("Fechando esta janela as alterações feitas por você serão perdidas.\n\nVocê deseja fechar e perder as alterações ?"),
                            4 | 0x100) != 6) {
        podeFechar = false;
        return;
    }
    GravarOpcoes();
    TJanela::FormCloseQuery(podeFechar);
}

// Restores what GravarOpcoes stored under the operator's name plus the window's, so each operator
// has his own filters. If reading fails, the initial values set by the constructor remain.
void TMontarAutorizacaoPgto::LerOpcoes()
{
    QStringList opcoes;
    try {
        ModuloDados->LerOpcoes(ModuloDados->ObterNomeOperador() + objectName(), opcoes);
    } catch (const std::exception &) {
        return;
    }
    // Value of a "name=value" line, or empty if there is none. Only the first equals sign
    // separates, so a value may contain others.
    const auto valor = [&opcoes](const QString &nome) {
        for (const QString &l : opcoes)
            if (l.startsWith(nome + u'='))
                return l.mid(nome.size() + 1);
        return QString();
    };
    const int autorizados = valor(QStringLiteral("rdgAutorizados.ItemIndex")).toInt();
    (autorizados == 1 ? rdgNao : autorizados == 2 ? rdgTodos : rdgSim)->setChecked(true);
    // Kept within the three items of the box: a stored 7 selects the last one, and a missing value
    // the first.
    edtTipoTotal->setCurrentIndex(std::clamp(valor(QStringLiteral("edtTipoTotal.ItemIndex")).toInt(), 0, 2));
    cbxTotalizar->setChecked(valor(QStringLiteral("cbxTotalizar.Checked")) == u"S");
    // Comes after the totals option: turning this box on runs its handler, which switches the
    // totals off when the kind is "valor autorizado".
    cbxNaoMostrarVinculados->setChecked(valor(QStringLiteral("cbxNaoMostrarVinculados.Checked")) == u"S");
    edtContacc->setText(valor(QStringLiteral("edtContacc.Text")));
    edtContaev->setText(valor(QStringLiteral("edtContaev.Text")));
    for (auto [caixa, nome] : {std::pair{edtDe, "edtDe.Date"}, std::pair{edtAte, "edtAte.Date"}}) {
        const QDate data = QDate::fromString(valor(QString::fromLatin1(nome)), QStringLiteral("dd/MM/yyyy"));
        // A missing or unreadable date leaves the server's date put there by the constructor.
        if (data.isValid())
            caixa->setDate(data);
    }
    // The line is stored as "Info.Strings=Ordem=Valor", for example; the lookup returns
    // "Ordem=Valor" and removing the prefix leaves the column name. An empty order means
    // "Documento".
    ordem_ = valor(QStringLiteral("Info.Strings")).remove(QStringLiteral("Ordem="));
}

void TMontarAutorizacaoPgto::GravarOpcoes()
{
    // Names and formats here must match those LerOpcoes looks for; a name changed on one side
    // alone silently falls back to the default.
    const QStringList opcoes{
        QStringLiteral("rdgAutorizados.ItemIndex=%1").arg(rdgSim->isChecked() ? 0 : rdgNao->isChecked() ? 1 : 2),
        QStringLiteral("edtTipoTotal.ItemIndex=%1").arg(edtTipoTotal->currentIndex()),
        QStringLiteral("cbxTotalizar.Checked=%1").arg(cbxTotalizar->isChecked() ? u'S' : u'N'),
        QStringLiteral("cbxNaoMostrarVinculados.Checked=%1").arg(cbxNaoMostrarVinculados->isChecked() ? u'S' : u'N'),
        QStringLiteral("edtContacc.Text=") + edtContacc->text(),
        QStringLiteral("edtContaev.Text=") + edtContaev->text(),
        QStringLiteral("edtDe.Date=") + edtDe->date().toString(QStringLiteral("dd/MM/yyyy")),
        QStringLiteral("edtAte.Date=") + edtAte->date().toString(QStringLiteral("dd/MM/yyyy")),
        QStringLiteral("Info.Strings=Ordem=") + ordem_,
    };
    try {
        ModuloDados->GravarOpcoes(ModuloDados->ObterNomeOperador() + objectName(), opcoes);
    } catch (const std::exception &) {
        // the options are a convenience; closing goes on without them
    }
}

// The constructor throws when authorisation isn't configured, so in that case nothing is shown and
// the caller gets the error.
void AbrirMontarAutorizacaoPgto(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarAutorizacaoPgto(ui::mainWindow(), std::move(solicitante)));
}
