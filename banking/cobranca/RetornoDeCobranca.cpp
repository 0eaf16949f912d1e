/*
 * Turns a bank's return file into records, and each record into a decision about one receivable.
 * LerArquivoDeRetorno cuts the file into fixed-length records and reads their fields through
 * TFormatoDeRetorno, which evaluates the account's layout expressions against the record last set
 * with DefinirLinhas, so that call must come before the fields are read. LocalizarRecebiveis then
 * looks up the receivables a record points to, and DecidirRetorno compares the two and returns a
 * mode, a remark or an error. The code here reads the database and the file but writes to neither.
 * A bad record stops the whole reading with its line number, while a mismatch with a receivable is
 * returned as that decision's error.
 */
#include "banking/cobranca/RetornoDeCobranca.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/script/Compilador.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/Error.h"

#include <QFile>
#include <QRegularExpression>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Slack for comparing amounts held as doubles. It is below 0.000001, the smallest step Dinheiro
// lets through, so it hides rounding noise but not a real difference.
constexpr double kToleranciaDoRetorno = 0.0000004;

QString MoedaDoRetorno(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// "nome=valor" lines; the first whose name matches wins.
QString ValorDaListaDoRetorno(const QStringList &linhas, const QString &nome)
{
    // The split is at the first '=', so an expression may contain others: "A=B=C" has the name A
    // and the value B=C. Lines without '=' are passed over.
    for (const QString &l : linhas) {
        const qsizetype igual = l.indexOf(u'=');
        if (igual < 0)
            continue;
        if (l.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return l.mid(igual + 1).trimmed();
    }
    // A name that is missing and a name with nothing after its '=' both come back empty, so
    // callers treat them alike.
    return {};
}

// The items after "::": commas separate them, so does an unquoted blank; double quotes enclose one.
QStringList ItensDaLista(const QString &lista)
{
    QStringList itens;
    QString atual;
    // `algum` remembers that a quote was seen in the current item, which lets "" count as an empty
    // item while repeated separators add nothing.
    bool aspas = false, algum = false;
    // Traced on 02, "A B","" the result is three items: 02, then A B with its blank kept, then an
    // empty text. The blank after the first comma finds nothing gathered and adds no item.
    for (QChar c : lista) {
        if (c == u'"') {
            aspas = !aspas;
            algum = true;
        } else if (!aspas && (c == u',' || c == u' ')) {
            if (algum || !atual.isEmpty())
                itens << atual;
            atual.clear();
            algum = false;
        } else {
            atual += c;
        }
    }
    // The last item has no separator after it, so it is stored here; an unclosed quote simply runs
    // to the end of the list.
    if (algum || !atual.isEmpty())
        itens << atual;
    return itens;
}

QStringList LinhasDoTexto(const QString &texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(u'\n');
}

QString CampoDoRetorno(const db::Dataset &d, const char *nome) { return d.fieldByName(QString::fromUtf8(nome)).asString(); }

}

QString TConfiguracaoDeRetorno::DescricaoDaConta() const
{
    return QStringLiteral("Conta: %1 - %2").arg(Conta).arg(NomeBanco.trimmed());
}

// A null IdCartCob marks the account's own configuration, shown without a portfolio. The three
// texts are filled in by one arg call, so a percent sign and digit inside a description is not
// taken for a placeholder.
QString TConfiguracaoDeRetorno::DescricaoParaLista() const
{
    const QString conta = QStringLiteral("%1 - %2").arg(Conta).arg(NomeBanco.trimmed());
    if (IdCartCob.isNull())
        return conta;
    return QStringLiteral("Carteira %1(%2) de %3").arg(DescricaoCarteira.trimmed(), IdCartCob.toString(), conta);
}

std::vector<TConfiguracaoDeRetorno> ConfiguracoesDeRetorno(db::Connection &conexao)
{
    db::Dataset d;
    d.setConnection(&conexao);
    // The left join gives one row per portfolio, or a single row with a null idCartCob for an
    // account that has none. Each setting is the portfolio's when filled and the account's
    // otherwise. The outer select exists so that the filter can test these merged values; a
    // missing folder does not exclude a row.
    d.setSql(QString::fromUtf8(
        "select * from (select c.CODCONTA, c.NOMEBANCO, k.idCartCob, k.Descricao, "
        "coalesce(k.PastaIntercambioCobranca, c.PastaIntercambioCobranca) as Pasta, "
        "coalesce(k.\"MascaraRetCobrança\", c.\"MascaraRetCobrança\") as Mascara, "
        "coalesce(k.\"FormatoRetCobrançaInt\", c.\"FormatoRetCobrançaInt\") as Formato, "
        "coalesce(k.\"ErrosRetCobrançaInt\", c.\"ErrosRetCobrançaInt\") as Erros "
        "from CONTA c left join CartCob k on k.idCONTA = c.CODCONTA) t "
        "where Formato is not null and Erros is not null and Mascara is not null "
        "order by CODCONTA, idCartCob"));
    d.open();
    std::vector<TConfiguracaoDeRetorno> r;
    for (d.first(); !d.eof(); d.next()) {
        TConfiguracaoDeRetorno c;
        c.Conta = d.fieldByName(QStringLiteral("CODCONTA")).asInteger();
        c.NomeBanco = CampoDoRetorno(d, "NOMEBANCO");
        c.IdCartCob = d.fieldByName(QStringLiteral("idCartCob")).value();
        c.DescricaoCarteira = CampoDoRetorno(d, "Descricao");
        c.Pasta = CampoDoRetorno(d, "Pasta");
        c.Mascara = CampoDoRetorno(d, "Mascara");
        c.Formato = CampoDoRetorno(d, "Formato");
        c.Erros = CampoDoRetorno(d, "Erros");
        r.push_back(c);
    }
    return r;
}

// Both tables are split into lines once and searched on each lookup. The empty lines set in the
// body define Linha and Linha2 from the start, so an expression can be evaluated before a record
// has been read.
TFormatoDeRetorno::TFormatoDeRetorno(const TConfiguracaoDeRetorno &configuracao)
    : configuracao_(configuracao), formato_(LinhasDoTexto(configuracao.Formato)), erros_(LinhasDoTexto(configuracao.Erros)),
      compilador_(std::make_unique<TCompilador>())
{
    DefinirLinhas({}, {});
}

// Defined here, where TCompilador's header is included, because unique_ptr needs the complete type
// to delete it.
TFormatoDeRetorno::~TFormatoDeRetorno() = default;

// Both variables are replaced on each call and stay in force until the next one. Passing an empty
// second line therefore clears what a double record left behind.
void TFormatoDeRetorno::DefinirLinhas(const QByteArray &linha, const QByteArray &linha2)
{
    // the record as 8-bit text, up to a zero byte
    const auto texto = [](const QByteArray &b) {
        // Latin-1 turns each byte into one character, so a position in the layout is the same
        // position in the text, accented letters included.
        const qsizetype zero = b.indexOf('\0');
        return QString::fromLatin1(zero < 0 ? b : b.left(zero));
    };
    compilador_->DefinirVariavel(QStringLiteral("Linha"), texto(linha));
    compilador_->DefinirVariavel(QStringLiteral("Linha2"), texto(linha2));
}

QString TFormatoDeRetorno::Expressao(const QString &nome) const { return ValorDaListaDoRetorno(formato_, nome); }

// An empty layout, a missing expression and an evaluation error have the same outcome: `padrao`
// when the variable is optional, an EErro naming the variable and the account when it is not. The
// result keeps the type the evaluator gave it, which Inteiro, Real and Dinheiro depend on.
QVariant TFormatoDeRetorno::Calcular(const QString &nome, bool opcional, const QVariant &padrao) const
{
    if (configuracao_.Formato.trimmed().isEmpty()) {
        if (opcional)
            return padrao;
        throw EErro(QString::fromUtf8("Formato do arquivo de retorno não foi definido. ") + configuracao_.DescricaoDaConta());
    }
    const QString expressao = Expressao(nome);
    if (expressao.isEmpty()) {
        if (opcional)
            return padrao;
        throw EErro(QString::fromUtf8("Expressão não foi definida para a variável '%1'. ").arg(nome) + configuracao_.DescricaoDaConta());
    }
    const TCompilador &compilador = *compilador_;
    try {
        // With "::" the left side is evaluated and looked up in the list on the right, giving S or
        // N. For a left side that yields 06, the list 02,06 gives S; a left side yielding 6 gives
        // N, as the texts are compared exactly.
        const qsizetype lista = expressao.indexOf(QStringLiteral("::"));
        if (lista < 0)
            return compilador.Calcular(expressao);
        const QString valor = compilador.Calcular(expressao.left(lista)).toString();
        return ItensDaLista(expressao.mid(lista + 2)).contains(valor) ? QStringLiteral("S") : QStringLiteral("N");
    } catch (const report::Error &e) {
        // the evaluator's reason goes with the record, never into a box over the run
        if (opcional)
            return padrao;
        throw EErro(QString::fromUtf8("Expressão inválida para a variável '%1'. %2 (%3)").arg(nome, configuracao_.DescricaoDaConta(), e.message()));
    }
}

bool TFormatoDeRetorno::Sim(const QString &nome, bool opcional) const
{
    // Just the capital letter S means yes. A lower-case s, an empty text or a boolean result reads
    // as no.
    return Calcular(nome, opcional, QString()).toString() == u"S";
}

QString TFormatoDeRetorno::Texto(const QString &nome, bool opcional) const
{
    return Calcular(nome, opcional, QString()).toString();
}

qint64 TFormatoDeRetorno::Inteiro(const QString &nome, bool opcional) const
{
    const QVariant v = Calcular(nome, opcional, 0);
    // Text is converted directly to 64 bits, so long keys keep all their digits, and leading zeros
    // do no harm: "000123" is 123. Blank text counts as zero.
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return 0;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok)
            throw EErro(QString::fromUtf8("número inteiro inválido para a variável '%1': '%2'").arg(nome, t));
        return n;
    }
    // Results that are not text go through a double. A null gives 0, while 12.5, an infinity or a
    // value that does not convert is refused instead of being rounded to some other key.
    bool ok = false;
    const double d = v.toDouble(&ok);
    // past 2^53 a double no longer holds every integer, and past 2^63 the conversion is undefined
    constexpr double Maior = 9007199254740992.0;
    if (!v.isNull() && (!ok || !std::isfinite(d) || d != std::floor(d) || std::fabs(d) > Maior))
        throw EErro(QString::fromUtf8("número inteiro inválido para a variável '%1': '%2'").arg(nome, v.toString()));
    return static_cast<qint64>(d);
}

double TFormatoDeRetorno::Real(const QString &nome, bool opcional) const
{
    const QVariant v = Calcular(nome, opcional, 0.0);
    if (v.isNull())
        return 0;
    QString t = v.toString().trimmed();
    if (v.typeId() == QMetaType::QString) {
        if (t.isEmpty())
            return 0;
        // Decimal commas become points, so "1234,56" is read as 1234.56. Thousands separators are
        // not removed: "1.234,56" turns into "1.234.56", fails to convert and is refused.
        t.replace(u',', u'.');
    }
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? t.toDouble(&ok) : v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw EErro(QString::fromUtf8("valor inválido para a variável '%1': '%2'").arg(nome, v.toString()));
    return d;
}

double TFormatoDeRetorno::Dinheiro(const QString &nome) const
{
    // The expression is evaluated here to check its form and again inside Real for the number.
    // Nothing is scaled: the text "0000012345" is 12345, so a field in cents needs an expression
    // that divides it.
    const QVariant v = Calcular(nome, false, 0.0);
    if (v.isNull())
        return 0;
    // The layout's digits, with the one separator a format may give them: no sign, no exponent,
    // nothing a bank's amount field cannot hold.
    static const QRegularExpression Digitos(QStringLiteral("^[0-9]{1,15}([.,][0-9]{1,6})?$"));
    const QString t = v.toString().trimmed();
    if (v.typeId() == QMetaType::QString && !t.isEmpty() && !Digitos.match(t).hasMatch())
        throw EErro(QString::fromUtf8("valor inválido para a variável '%1': '%2'").arg(nome, t.left(40)));
    const double d = Real(nome);
    // a number the expression gave must still be what the layout's digits can write: in range,
    // and with no more decimals than the text form allows
    const bool casas = std::fabs(d * 1e6 - std::round(d * 1e6)) < 1e-3;
    // The decimals test applies to numeric results, since text has already passed the pattern.
    // 12.345678 times a million is whole and passes; 0.1234567 gives 123456.7, which is 0.3 from a
    // whole number, and is refused.
    if (d < 0 || d > MaiorValorDoRetorno || (v.typeId() != QMetaType::QString && !casas))
        throw EErro(QString::fromUtf8("valor inválido para a variável '%1': '%2'").arg(nome, t.left(40)));
    return d;
}

// Dates already typed by the evaluator are taken as they are, without their time. Text is
// recognised by its trimmed length, 10, 8 or 6, and anything else gives an invalid date, which the
// caller must check.
QDate DataDoRetorno(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate();
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date();
    const QString t = valor.toString().trimmed();
    const auto noSeculo = [](const QDate &d) { return d.isValid() && d.year() >= 1900 && d.year() <= 2099 ? d : QDate(); };
    if (t.size() == 10)
        return noSeculo(QDate::fromString(t, QStringLiteral("dd/MM/yyyy")));
    if (t.size() == 8) {
        // No text fits both orders within the accepted years: a ddMMyyyy year begins with 19 or
        // 20, just where yyyyMMdd has its month. Thus "25122023" fails as year 2512, month 20, and
        // is then read as 25/12/2023.
        const QDate iso = noSeculo(QDate::fromString(t, QStringLiteral("yyyyMMdd")));
        return iso.isValid() ? iso : noSeculo(QDate::fromString(t, QStringLiteral("ddMMyyyy")));
    }
    if (t.size() == 6) {
        // Qt reads a two-digit year as 19xx, so "150324" first comes out as 1924; the remainder 24
        // is then added to 2000.
        const QDate d = QDate::fromString(t, QStringLiteral("ddMMyy"));
        // two-digit years are of this century
        return d.isValid() ? QDate(2000 + d.year() % 100, d.month(), d.day()) : QDate();
    }
    return {};
}

// For an optional date, unreadable text is no error either: the invalid date is returned and the
// caller has to test it.
QDate TFormatoDeRetorno::Data(const QString &nome, bool opcional) const
{
    const QVariant v = Calcular(nome, opcional, QVariant());
    const QDate d = DataDoRetorno(v);
    if (!d.isValid() && !opcional)
        throw EErro(QString::fromUtf8("data inválida para a variável '%1': '%2'").arg(nome, v.toString()));
    return d;
}

// A code that the table lacks gives an empty description, but an account with no table at all
// raises an error, which DecidirRetorno lets pass to its caller.
QString TFormatoDeRetorno::DescricaoDoErro(const QString &codigo) const
{
    if (configuracao_.Erros.trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Tabela de códigos de erro do arquivo de retorno não foi definida. ") + configuracao_.DescricaoDaConta());
    return ValorDaListaDoRetorno(erros_, codigo);
}

// `tamanho` must be above zero, as the loop advances by it; LerArquivoDeRetorno checks this first.
// With 400 characters and CR LF, records start at 0, 402, 804 and so on. Errors count lines from
// 1.
std::vector<QByteArray> RegistrosDoRetorno(const QByteArray &dados, qint64 tamanho)
{
    // Records of the length, each followed by the file's line end (the last may lack it): CR LF,
    // or LF as some banks deliver them, told by the first record and then held to throughout.
    QByteArray fimDeLinha("\r\n");
    // When the byte right after the first record is not LF, CR LF is assumed, and the check after
    // each record confirms it or stops the reading.
    if (dados.size() > tamanho && dados[tamanho] == '\n')
        fimDeLinha = "\n";
    const QString nomeDoFim = fimDeLinha.size() == 2 ? QStringLiteral("CR LF") : QStringLiteral("LF");
    std::vector<QByteArray> registros;
    qint64 pos = 0;
    while (pos < dados.size()) {
        const qint64 resto = dados.size() - pos;
        const int linha = int(registros.size()) + 1;
        if (resto < tamanho) {
            // an end-of-file mark or a stray line end after the last record is no record
            const QByteArray fim = dados.mid(pos);
            if (fim.trimmed().isEmpty() || fim == QByteArray("\x1A"))
                break;
            throw EErro(QString::fromUtf8("Linha %1: registro com %2 caracteres, o formato pede %3").arg(linha).arg(resto).arg(tamanho));
        }
        const QByteArray registro = dados.mid(pos, tamanho);
        // a line end inside the record is a short line, which would shift every field after it
        const qsizetype quebra = std::min(registro.indexOf('\r') < 0 ? tamanho : registro.indexOf('\r'),
                                          registro.indexOf('\n') < 0 ? tamanho : registro.indexOf('\n'));
        // `quebra` is the index of the first CR or LF and so the real length of the short line: a
        // CR at index 398 of a 400-character record is reported as 398 characters.
        if (quebra < tamanho)
            throw EErro(QString::fromUtf8("Linha %1: registro com %2 caracteres, o formato pede %3").arg(linha).arg(quebra).arg(tamanho));
        // a zero byte would end the record's text early, and no field of a layout holds control codes
        for (qsizetype c = 0; c < registro.size(); ++c) {
            // The unsigned cast matters where char is signed: accented Latin-1 bytes from 0x80 up
            // would be negative, fall below 0x20 and be refused as control codes.
            const uchar b = uchar(registro[c]);
            if (b < 0x20 || b == 0x7F)
                throw EErro(QString::fromUtf8("Linha %1: caractere de controle (código %2) na posição %3").arg(linha).arg(b).arg(c + 1));
        }
        registros.push_back(registro);
        pos += tamanho;
        if (pos < dados.size()) {
            if (dados.mid(pos, fimDeLinha.size()) != fimDeLinha)
                throw EErro(QString::fromUtf8("Linha %1: o registro não termina com %2 depois de %3 caracteres").arg(linha).arg(nomeDoFim).arg(tamanho));
            pos += fimDeLinha.size();
        }
    }

    return registros;
}

// The expression's text is examined, not its value, because the question concerns the layout and
// not a particular record. A constant 'N', in either kind of quotes, is how a layout says that its
// files have no trailer.
bool PedeTrailer(const TFormatoDeRetorno &f)
{
    // a file the bank or a copy cut at a record's end would otherwise be applied as if whole
    const QString expressao = f.Expressao(QStringLiteral("Trailer")).trimmed();
    return !expressao.isEmpty() && expressao != u"'N'" && expressao != u"\"N\"";
}

void ConferirTrailer(const TFormatoDeRetorno &f, qint64 registros, double total)
{
    // Both checks apply only if the layout defines their expressions. They read the current line,
    // so the trailer must still be the record set in the layout when this is called.
    if (!f.Expressao(QStringLiteral("QuantidadeDeRegistros")).isEmpty()) {
        const qint64 n = f.Inteiro(QStringLiteral("QuantidadeDeRegistros"));
        if (n != registros)
            throw EErro(QString::fromUtf8("o trailer informa %1 registros e o arquivo tem %2").arg(n).arg(registros));
    }
    if (!f.Expressao(QStringLiteral("ValorTotalDosRegistros")).isEmpty()) {
        // Rounding to cents makes both sides whole numbers: 0.10 + 0.20 sums to
        // 0.30000000000000004 as doubles, yet both sides become 30.
        const double informado = f.Dinheiro(QStringLiteral("ValorTotalDosRegistros"));
        // in cents: the sum of amounts read as doubles drifts below a cent
        if (std::llround(informado * 100) != std::llround(total * 100))
            throw EErro(QString::fromUtf8("o trailer informa o valor total de %1 e os registros somam %2")
                            .arg(MoedaDoRetorno(informado), MoedaDoRetorno(total)));
    }
}

std::vector<TRegistroDeRetorno> LerArquivoDeRetorno(TFormatoDeRetorno &formato, const QString &caminho)
{
    TFormatoDeRetorno &f = formato;
    // The layout may still hold the last record of an earlier reading, and the record length is
    // calculated before this file has a record of its own.
    f.DefinirLinhas({}, {});
    const qint64 tamanho = f.Inteiro(QStringLiteral("TamanhoDoRegistro"));
    if (tamanho <= 0)
        throw EErro(QString::fromUtf8("Tamanho do registro deve ser maior que zero. ") + formato.Configuracao().DescricaoDaConta());
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Erro ao abrir arquivo de retorno"));
    const QByteArray dados = arquivo.readAll();
    arquivo.close();

    // The whole file is cut and checked before a field is interpreted, so a wrong length or a
    // damaged line is reported ahead of any error in the contents.
    const std::vector<QByteArray> registros = RegistrosDoRetorno(dados, tamanho);

    const bool pedeTrailer = PedeTrailer(f);
    bool comTrailer = false;
    double total = 0;

    std::vector<TRegistroDeRetorno> detalhes;
    for (size_t i = 0; i < registros.size(); ++i) {
        // Taken before a double record moves `i` forward, so both the result and an error name the
        // first line of the pair.
        const int linha = int(i) + 1;
        try {
            f.DefinirLinhas(registros[i], {});
            if (f.Sim(QStringLiteral("Header")) || f.Sim(QStringLiteral("HeaderDeLote")) || f.Sim(QStringLiteral("TrailerDeLote")))
                continue;
            // Reading ends at the trailer, and later records are not interpreted. The count handed
            // over is the trailer's own position, so headers, skipped lines, second halves and the
            // trailer itself are included; the total covers just the `Valor` of the details read
            // so far.
            if (f.Sim(QStringLiteral("Trailer"))) {
                comTrailer = true;
                ConferirTrailer(f, qint64(i) + 1, total);
                break;
            }
            if (!f.Sim(QStringLiteral("LinhaComRetorno")))
                continue;
            if (f.Sim(QStringLiteral("LinhaDupla"))) {
                if (i + 1 >= registros.size())
                    throw EErro(QString::fromUtf8("registro duplo sem o seu segundo registro"));
                // The fields below may draw on both lines, so the pair is set before they are
                // read; stepping `i` keeps the second half from being read as a record of its own.
                f.DefinirLinhas(registros[i], registros[i + 1]);
                ++i;
            }
            TRegistroDeRetorno r;
            r.Linha = linha;
            r.Origem = f.Texto(QStringLiteral("Origem")).trimmed();
            r.IdLcto = f.Inteiro(QStringLiteral("IdLcto"));
            // a negative key is no key, and must not fall back to the document number
            if (r.IdLcto < 0)
                throw EErro(QString::fromUtf8("número inteiro inválido para a variável 'IdLcto': '%1'").arg(r.IdLcto));
            // Zero means that the bank returned no key. The document code, number and series are
            // then read instead, and LocalizarRecebiveis makes the same choice by testing for a
            // key above zero.
            if (r.IdLcto == 0) {
                r.Coddoc = f.Texto(QStringLiteral("Coddoc")).trimmed();
                r.Numdoc = f.Inteiro(QStringLiteral("Numdoc"));
                if (r.Numdoc < 0)
                    throw EErro(QString::fromUtf8("número inteiro inválido para a variável 'Numdoc': '%1'").arg(r.Numdoc));
                r.Serdoc = f.Texto(QStringLiteral("Serdoc")).trimmed();
            }
            r.Valor = f.Dinheiro(QStringLiteral("Valor"));
            total += r.Valor;
            r.Aceito = f.Sim(QStringLiteral("Aceito"));
            r.Quitado = f.Sim(QStringLiteral("Quitado"));
            r.Descontada = f.Sim(QStringLiteral("Descontada"));
            // a refused or accepted registration may carry no date at all
            const bool movimento = r.Quitado || r.Descontada;
            // A settlement or discount must have a readable date, which DecidirRetorno later
            // compares with the issue date.
            r.DataPgto = f.Data(QStringLiteral("DataPgto"), !movimento);
            if (movimento)
                r.ValorPago = f.Dinheiro(QStringLiteral("ValorPago"));
            if (r.Quitado) {
                r.Acrescimo = f.Dinheiro(QString::fromUtf8("Acréscimo"));
                r.Desconto = f.Dinheiro(QStringLiteral("Desconto"));
                r.Outros = f.Dinheiro(QStringLiteral("Outros"));
                r.DocumentoQuitacao = f.Texto(QString::fromUtf8("DocumentoQuitação")).trimmed();
            }
            // Reasons are gathered just for refusals, from CódigoErro0 to CódigoErro4. A layout
            // may define fewer of them, and blank codes are left out.
            if (!r.Aceito && !movimento) {
                for (int d = 0; d <= 4; ++d) {
                    const QString codigo = f.Texto(QString::fromUtf8("CódigoErro%1").arg(d), true).trimmed();
                    if (!codigo.isEmpty())
                        r.CodigosDeErro << codigo;
                }
            }
            r.CNPJ = f.Texto(QStringLiteral("CNPJ"), true).trimmed();
            r.NomeCliente = f.Texto(QStringLiteral("NomeCliente"), true).trimmed();
            detalhes.push_back(r);
        } catch (const EErro &e) {
            // One bad record gives up the whole file: the error leaves with its line number, and
            // no partial list is returned.
            throw EErro(QStringLiteral("Linha %1: %2").arg(linha).arg(e.Mensagem()));
        }
    }
    if (pedeTrailer && !comTrailer)
        throw EErro(QString::fromUtf8("Linha %1: o arquivo termina sem o registro trailer").arg(registros.size() + 1));
    return detalhes;
}

// Returns the matches as found, none or several included, because DecidirRetorno needs their
// number to tell a missing receivable from an ambiguous one.
std::vector<TRecebivelDoRetorno> LocalizarRecebiveis(db::Connection &conexao, const TRegistroDeRetorno &registro)
{
    const bool documento = registro.Tabela() == u"DOCREC";
    const QString x = documento ? QStringLiteral("d") : QStringLiteral("v");
    // Both queries give their columns the same names, so a single loop reads either. ValorTF adds
    // up the withheld taxes of a document, nulls counting as zero, and is 0 for an instalment.
    QString sql = documento
        ? QStringLiteral("select 'RC' as Origem, d.NUMINT as IdLcto, d.SITPGTO as Sitpgto, d.VALOR as Valor, d.DATAEMI as Dataemi, "
                         "coalesce(d.COFINSRetida, 0) + coalesce(d.CSLLRetida, 0) + coalesce(d.PISRetido, 0) as ValorTF from DOCREC d ")
        : QStringLiteral("select 'VC' as Origem, v.Id as IdLcto, v.SITPGTO as Sitpgto, v.VALOR as Valor, d.DATAEMI as Dataemi, "
                         "0 as ValorTF from DOCRECVC v inner join DOCREC d on d.NUMINT = v.NUMINT ");
    if (registro.IdLcto > 0)
        sql += QStringLiteral("where %1.%2 = :ID").arg(x, documento ? QStringLiteral("NUMINT") : QStringLiteral("Id"));
    else
        sql += QStringLiteral("where %1.NUMDOC = :NUMDOC and %2 and %3")
                   .arg(x, registro.Coddoc.isEmpty() ? x + QStringLiteral(".CODDOC is null") : x + QStringLiteral(".CODDOC = :CODDOC"),
                        registro.Serdoc.isEmpty() ? x + QStringLiteral(".SERDOC is null") : x + QStringLiteral(".SERDOC = :SERDOC"));
    db::Dataset d;
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    if (registro.IdLcto > 0) {
        d.paramByName(QStringLiteral("ID")).setValue(registro.IdLcto);
    } else {
        d.paramByName(QStringLiteral("NUMDOC")).setValue(registro.Numdoc);
        if (!registro.Coddoc.isEmpty())
            d.paramByName(QStringLiteral("CODDOC")).setValue(registro.Coddoc);
        if (!registro.Serdoc.isEmpty())
            d.paramByName(QStringLiteral("SERDOC")).setValue(registro.Serdoc);
    }
    d.open();
    std::vector<TRecebivelDoRetorno> r;
    for (d.first(); !d.eof(); d.next()) {
        // A blank status is treated as pending, P, so the comparisons in DecidirRetorno need no
        // separate case for null.
        QString sit = d.fieldByName(QStringLiteral("Sitpgto")).asString().trimmed().toUpper();
        r.push_back({d.fieldByName(QStringLiteral("Origem")).asString(), d.fieldByName(QStringLiteral("IdLcto")).value().toLongLong(),
                     sit.isEmpty() ? QStringLiteral("P") : sit, d.fieldByName(QStringLiteral("Valor")).asFloat(),
                     d.fieldByName(QStringLiteral("ValorTF")).asFloat(), d.fieldByName(QStringLiteral("Dataemi")).value().toDate()});
    }
    return r;
}

TDecisaoDoRetorno DecidirRetorno(const TFormatoDeRetorno &formato, const TRegistroDeRetorno &registro,
                                 const std::vector<TRecebivelDoRetorno> &encontrados)
{
    // The order of the tests matters. Repeated readings are recognised before the status checks,
    // which would otherwise report them as errors, and a record marked both settled and discounted
    // is handled as a discount.
    TDecisaoDoRetorno d;
    if (encontrados.empty()) {
        d.Erro = QString::fromUtf8("Registro de cobrança não encontrado");
        return d;
    }
    if (encontrados.size() > 1) {
        d.Erro = QString::fromUtf8("Registro de cobrança encontrado múltiplas vezes");
        return d;
    }
    const TRecebivelDoRetorno &r = encontrados.front();
    d.Tabela = registro.Tabela();
    d.Chave = r.IdLcto;
    const QString emissao = r.Dataemi.toString(QStringLiteral("dd/MM/yyyy"));
    if (registro.Aceito && !registro.Quitado && !registro.Descontada) {
        d.Ocorrencia = QStringLiteral("Aceito");
    } else if (registro.Quitado && !registro.Descontada && (r.Sitpgto == u"Q" || r.Sitpgto == u"B")) {
        // a file read again, or a record the bank sent twice: nothing to do and nothing wrong
        d.JaQuitado = true;
        d.Ocorrencia = QString::fromUtf8("Registro de cobrança já quitado");
    } else if (registro.Descontada && (r.Sitpgto == u"S" || r.Sitpgto == u"B")) {
        // the discount was applied by an earlier reading of the file: a remark, as a settled one
        d.JaQuitado = true;
        d.Ocorrencia = QString::fromUtf8("Registro de cobrança já descontado");
    } else if (registro.Descontada) {
        // The cost is what the bank kept: a value of 1000.00 paid at 985.00 costs 15.00. A
        // negative cost would mean that more was paid than the receivable's reported value, and is
        // refused.
        const double custo = registro.Valor - registro.ValorPago;
        if (r.Sitpgto != u"P")
            d.Erro = QString::fromUtf8("Registro de cobrança não está pendente");
        else if (custo < -kToleranciaDoRetorno)
            d.Erro = QString::fromUtf8("Registro de cobrança está com valor de custo de %1, negativo").arg(MoedaDoRetorno(custo));
        else if (r.Dataemi.isValid() && registro.DataPgto < r.Dataemi)
            d.Erro = QString::fromUtf8("Registro de cobrança está com data de emissão %1, maior que a data do desconto").arg(emissao);
        else {
            d.Modo = 1;
            d.Ocorrencia = QStringLiteral("Decontado");
        }
    } else if (!registro.Quitado) {
        // Neither accepted, settled nor discounted, so the bank refused it; this is the same
        // condition under which the reader collected the codes. Several are joined with
        // semicolons, each with its description.
        QStringList codigos;
        for (const QString &c : registro.CodigosDeErro)
            codigos << c + QStringLiteral(" - ") + formato.DescricaoDoErro(c);
        d.Erro = QStringLiteral("Erro reportado pelo banco: ") + codigos.join(QStringLiteral("; "));
    } else if (r.Sitpgto != u"P" && r.Sitpgto != u"S") {
        d.Erro = QString::fromUtf8("Registro de cobrança não está pendente ou descontado");
    } else if (std::abs(r.Valor - r.ValorTF - registro.Valor) > kToleranciaDoRetorno) {
        // The bank is expected to report the value less the withheld taxes: a document of 1000.00
        // with 36.50 withheld must come back as 963.50. The message shows the full value, before
        // that deduction.
        d.Erro = QString::fromUtf8("Registro de cobrança está com valor de %1, diferente do valor informado no retorno").arg(MoedaDoRetorno(r.Valor));
    } else if (r.Dataemi.isValid() && registro.DataPgto < r.Dataemi) {
        d.Erro = QString::fromUtf8("Registro de cobrança está com data de emissão %1, maior que a data do recebimento").arg(emissao);
    } else {
        // The mode follows from the status before settlement: 0 for a pending receivable and 2 for
        // one already discounted, while 1 is the discount itself, set above.
        d.Modo = r.Sitpgto == u"P" ? 0 : 2;
        d.Ocorrencia = r.Sitpgto == u"P" ? QStringLiteral("Quitado") : QStringLiteral("Baixado");
    }
    return d;
}
