/*
 * Imports bank statement files into DIARIO, using a format made of "name=expression" lines that
 * are evaluated against each text line. ImportarLancamentosBancarios reads the matching files into
 * memory, then takes them one at a time: it checks the digest, evaluates and converts the lines,
 * and writes them in a single transaction if none was refused. A committed file is then moved to
 * the history folder. Failures become occurrences in the result, and one bad file does not stop
 * the others. Refusals travel as exceptions from the conversion helpers up to the loop.
 */
#include "banking/movimento/ImportacaoDiario.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/script/Compilador.h"
#include "banking/cobranca/RetornoDeCobranca.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include <cmath>
#include <memory>
#include <optional>

namespace {

// The columns a line gives, in the order they are evaluated, with the room each has.
struct TColunaImportada {
    const char *Nome;
    enum Tipo { Data, Texto, Valor } Tipo;
    // The most characters a Texto column takes; 0 in the date and value columns, where it is not
    // read.
    int Tamanho;
};
// Each name serves as the expression's name in the format, as the DIARIO column and as the SQL
// parameter. The position matters too: TLinhaLida::Valores and the campos list in ocorrencia
// follow this same order.
constexpr TColunaImportada kColunas[] = {
    {"DATALAN", TColunaImportada::Data, 0},    {"CODDOC", TColunaImportada::Texto, 3},    {"NUMDOC", TColunaImportada::Texto, 20},
    {"D_C", TColunaImportada::Texto, 1},       {"VALOR", TColunaImportada::Valor, 0},     {"FAVORECIDO", TColunaImportada::Texto, 60},
    {"HISTORICO", TColunaImportada::Texto, 100}, {"DATAEMI", TColunaImportada::Data, 0},  {"CHCOMP", TColunaImportada::Texto, 3},
    {"CHBANCO", TColunaImportada::Texto, 3},   {"CHAGENCIA", TColunaImportada::Texto, 5},
};
constexpr int kQuantidadeDeColunas = int(std::size(kColunas));

QString Nome(const TColunaImportada &c) { return QString::fromLatin1(c.Nome); }

// The items after "::", read as a comma text: commas or unquoted blanks separate, double quotes
// enclose one item ("" inside is a quote).
QStringList ItensDoTextoComVirgulas(const QString &lista)
{
    QStringList itens;
    QString atual;
    // algum records that a quote was seen, which tells a quoted empty item from no item. For
    // example, D,"A B","" gives three items, the last one empty, while D,,C gives just D and C.
    bool aspas = false, algum = false;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QChar c = lista[i];
        if (c == u'"') {
            // Inside quotes a doubled quote is one literal character, and the second is skipped so
            // that it does not close the item.
            if (aspas && i + 1 < lista.size() && lista[i + 1] == u'"') {
                atual += c;
                ++i;
            } else {
                aspas = !aspas;
            }
            algum = true;
        } else if (!aspas && (c == u',' || c == u' ')) {
            // A run of separators, such as a comma followed by a blank, adds no empty items.
            if (algum || !atual.isEmpty())
                itens << atual;
            atual.clear();
            algum = false;
        } else {
            atual += c;
        }
    }
    if (algum || !atual.isEmpty())
        itens << atual;
    return itens;
}

// Pairs the format's lines with the evaluator. DefinirLinha must be called before Calcular, since
// the expressions see the statement's text through the variable Linha, which keeps its value until
// it is set again.
class TFormatoDaImportacao {
public:
    explicit TFormatoDaImportacao(const QStringList &linhas) : linhas_(linhas) {}

    // Splits at the first equals sign, so the expression may contain others: "D_C=a=b" gives
    // "a=b". The name is compared without regard to case, the first match wins, and an unknown
    // name gives an empty text.
    QString Expressao(const QString &nome) const
    {
        for (const QString &l : linhas_) {
            const qsizetype igual = l.indexOf(u'=');
            if (igual > 0 && l.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
                return l.mid(igual + 1);
        }
        return {};
    }

    void DefinirLinha(const QString &linha) { compilador_.DefinirVariavel(QStringLiteral("Linha"), linha); }

    // The evaluator's reason goes with the line into the list, never into a box over the run.
    QVariant Calcular(const QString &nome, bool opcional, const QVariant &padrao = {}) const
    {
        const QString expressao = Expressao(nome);
        // A name that is absent and one with a blank expression are treated alike.
        if (expressao.trimmed().isEmpty()) {
            if (opcional)
                return padrao;
            throw EErro(QString::fromUtf8("Expressão não foi definida para a variável '%1'. ").arg(nome));
        }
        try {
            // With a list after "::" the result is a membership test instead of the value: for
            // X::D,C a value of D gives S and E gives N. The comparison is exact, including case.
            const qsizetype lista = expressao.indexOf(QStringLiteral("::"));
            if (lista < 0)
                return compilador_.Calcular(expressao);
            const QString valor = compilador_.Calcular(expressao.left(lista)).toString();
            return ItensDoTextoComVirgulas(expressao.mid(lista + 2)).contains(valor) ? QStringLiteral("S") : QStringLiteral("N");
        } catch (const report::Error &e) {
            // An optional expression that fails gives the default, which lets ocorrencia describe
            // a bad line without raising a second error.
            if (opcional)
                return padrao;
            throw EErro(QString::fromUtf8("Expressão inválida para a variável '%1'. %2").arg(nome, e.message()));
        }
    }

private:
    QStringList linhas_;
    TCompilador compilador_;
};

// Gives the text shown in messages and stored in text columns: dates as dd/MM/yyyy and doubles in
// Brazilian form with two decimals, so 1234.5 becomes 1.234,50. Other types use their own
// conversion.
QString TextoDoValor(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Double)
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
    return v.toString();
}

// A line's column, converted as the row takes it; raises the reason the line is refused.
QVariant ValorDaColuna(const TColunaImportada &c, const QVariant &lido)
{
    const QString texto = TextoDoValor(lido).trimmed();
    // Raises in every case, so the code after a failed check is not reached.
    const auto recusar = [&](const char *motivo) {
        throw EErro(QString::fromUtf8(motivo).arg(texto, Nome(c)));
    };
    switch (c.Tipo) {
    case TColunaImportada::Data: {
        // Blank text is accepted in each kind of column and becomes a null of the column's type.
        if (texto.isEmpty())
            return QVariant(QMetaType(QMetaType::QDateTime));
        bool ok = false;
        const QDate d = DataDaImportacao(lido, ok);
        if (!ok)
            recusar("Data '%1' inválida para a coluna %2");
        // The row takes a date with time, set to midnight.
        return QDateTime(d, QTime(0, 0));
    }
    case TColunaImportada::Valor: {
        if (texto.isEmpty())
            return QVariant(QMetaType(QMetaType::Double));
        bool ok = false;
        const double v = ValorDaImportacao(lido, ok);
        if (!ok)
            recusar("Valor '%1' inválido para a coluna %2");
        return v;
    }
    case TColunaImportada::Texto:
        if (texto.isEmpty())
            return QVariant(QMetaType(QMetaType::QString));
        // a text is never cut: the statement's line would lose what tells it apart
        if (TextoDoValor(lido).size() > c.Tamanho)
            throw EErro(QString::fromUtf8("Texto '%1' não cabe na coluna %2 (%3 caracteres)").arg(TextoDoValor(lido), Nome(c)).arg(c.Tamanho));
        // The text goes in untrimmed, and its outer blanks count for the size: "AB" with two
        // trailing blanks is refused by a column of three.
        return TextoDoValor(lido);
    }
    return {};
}

// The type is stated because a null value alone would not have to tell the database what the
// column holds.
db::FieldType TipoDoParametro(const TColunaImportada &c)
{
    switch (c.Tipo) {
    case TColunaImportada::Data:
        return db::FieldType::DateTime;
    case TColunaImportada::Valor:
        return db::FieldType::Float;
    case TColunaImportada::Texto:
        break;
    }
    return db::FieldType::String;
}

// The text of a file: UTF-8 or UTF-16 when a byte-order mark says so, else the 8-bit code page.
QString TextoDoArquivo(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return d.decode(bytes.mid(2));
    }
    // Each byte becomes one character here, so this reading cannot fail.
    return QString::fromLatin1(bytes);
}

// Lines end at CR, LF or CR LF; a final line end opens no further line.
QStringList LinhasDoArquivo(const QString &texto)
{
    QStringList linhas;
    QString atual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'\r' || c == u'\n') {
            // Blank lines are kept, so that a list position plus one is the line number in the
            // file: "a", a blank line and "b" give three entries.
            linhas << atual;
            atual.clear();
            if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n')
                ++i;
        } else {
            atual += c;
        }
    }
    if (!atual.isEmpty())
        linhas << atual;
    return linhas;
}

QString NomeDoArquivo(const QString &pasta, const QString &nome)
{
    // A blank folder leaves the bare name, which resolves against the current directory, the same
    // one ArquivosParaImportar then searches.
    return pasta.trimmed().isEmpty() ? nome : QDir(pasta).filePath(nome);
}

// A line already checked and waiting to be written. Linha counts from 1, and Valores holds the
// converted values in the order of kColunas.
struct TLinhaLida {
    int Linha = 0;
    QVariant Valores[kQuantidadeDeColunas];
};

}

QString IdentificadorDoFormatoDeImportacao() { return QString::fromUtf8("Formato do arquivo de importação de lançamentos bancários"); }

QDate DataDaImportacao(const QVariant &valor, bool &ok)
{
    const QDate d = DataDoRetorno(valor);
    ok = d.isValid();
    return d;
}

// Numbers pass as they are, and text is read by its separators. With a comma present, dots are
// thousands marks: "1.234,56" gives 1234.56. Without one, the dot is the decimal mark: "1.234"
// gives 1.234. Blank or unreadable text clears ok and returns 0.
double ValorDaImportacao(const QVariant &valor, bool &ok)
{
    ok = false;
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::LongLong) {
        const double d = valor.toDouble();
        ok = std::isfinite(d);
        return ok ? d : 0;
    }
    QString t = valor.toString().trimmed();
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    const double d = t.toDouble(&ok);
    // The text conversion accepts "inf" and "nan", which are no amounts.
    ok = ok && std::isfinite(d);
    return ok ? d : 0;
}

QString TImportacaoDeLancamentos::Resumo() const
{
    if (ArquivosRecusados.isEmpty()) {
        // This also covers files that were found but held no valid entry, since those are neither
        // refused nor listed as imported.
        if (Importados == 0)
            return QString::fromUtf8("Não há arquivo com lançamentos bancários a ser importado");
        return QString::fromUtf8("Foram importados %1 lançamentos").arg(Importados);
    }
    if (ArquivosImportados.isEmpty())
        return QString::fromUtf8("Foram analisados %1 lançamentos, %2 erro(s) foi(ram) encontrado(s), nenhum lançamento foi importado")
            .arg(Analisados)
            .arg(Erros);
    return QString::fromUtf8("Foram importados %1 lançamentos de %2 arquivo(s); %3 arquivo(s) com %4 erro(s) não foi(ram) importado(s): %5")
        .arg(Importados)
        .arg(ArquivosImportados.size())
        .arg(ArquivosRecusados.size())
        .arg(Erros)
        .arg(ArquivosRecusados.join(QStringLiteral(", ")));
}

QStringList ArquivosParaImportar(const QString &pasta, const QString &mascara)
{
    const QString m = mascara.trimmed();
    // the mask names files of the folder, never another folder
    if (m.isEmpty() || m.contains(u'/') || m.contains(u'\\') || m.contains(QStringLiteral("..")))
        throw EErro(QString::fromUtf8("Máscara do arquivo deve ser um nome de arquivo, sem pasta: '%1'").arg(mascara));
    const QDir dir(pasta.trimmed().isEmpty() ? QStringLiteral(".") : pasta);
    QStringList r;
    // Sorting by name fixes the order in which the files are imported.
    for (const QString &nome : dir.entryList({m}, QDir::Files, QDir::Name))
        r << NomeDoArquivo(pasta, nome);
    return r;
}

bool MoverExtratoParaHistorico(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    QDir pasta = info.absoluteDir();
    if (!pasta.mkpath(QString::fromUtf8("Histórico")))
        return false;
    const QString destino = pasta.filePath(QString::fromUtf8("Histórico/") + info.fileName());
    // The rename does not overwrite, so an earlier file of the same name is removed first and the
    // new one takes its place.
    if (QFile::exists(destino) && !QFile::remove(destino))
        return false;
    if (QFile::rename(info.absoluteFilePath(), destino))
        return true;
    // another volume: copy, then remove the original
    if (!QFile::copy(info.absoluteFilePath(), destino))
        return false;
    // If the original cannot be removed the copy is withdrawn, so that the file does not end up in
    // both folders.
    if (!QFile::remove(info.absoluteFilePath())) {
        QFile::remove(destino);
        return false;
    }
    return true;
}

TImportacaoDeLancamentos ImportarLancamentosBancarios(db::Connection &empresa, int conta, const QString &pasta, const QString &mascara,
                                                      const QStringList &formato, const TOpcoesDaImportacao &opcoes)
{
    TImportacaoDeLancamentos r;
    const QStringList arquivos = ArquivosParaImportar(pasta, mascara);
    // The files are read once, so the line total, the digest and the imported rows come from the
    // same bytes even if a file changes on disk meanwhile.
    std::vector<QByteArray> conteudos;
    int total = 0;
    for (const QString &a : arquivos) {
        QFile f(a);
        // A file that does not open still gets an empty entry, which keeps the positions in step
        // with arquivos.
        conteudos.push_back(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        total += int(LinhasDoArquivo(TextoDoArquivo(conteudos.back())).size());
    }
    // The total counts the lines of all the files, including headers and files refused later. Each
    // callback in opcoes may be left unset.
    if (opcoes.Preparar)
        opcoes.Preparar(total);
    TFormatoDaImportacao fmt(formato);

    // A cancellation stops before the next file; files committed earlier stay imported.
    for (size_t indice = 0; indice < size_t(arquivos.size()) && !r.Cancelado; ++indice) {
        const QString &arquivo = arquivos[qsizetype(indice)];
        if (opcoes.Fase)
            opcoes.Fase(QString::fromUtf8("Importando arquivo '%1'...").arg(arquivo));
        int erros = 0;
        // Records a problem and counts it against the current file. A line number of 0 means the
        // whole file, and then no columns are filled.
        const auto ocorrencia = [&](const QString &motivo, int linha, const QString &texto) {
            TOcorrenciaDaImportacao o;
            o.Ocorrencia = motivo;
            o.Arquivo = arquivo;
            o.Linha = linha;
            if (linha > 0) {
                fmt.DefinirLinha(texto);
                // Must list the members in the order of kColunas, because the loop below pairs
                // them by position.
                QString *campos[] = {&o.Data, &o.Documento, &o.Numero, &o.DC, &o.Valor, &o.Favorecido, &o.Historico,
                                     &o.Emissao, &o.Compensacao, &o.Banco, &o.Agencia};
                for (int i = 0; i < kQuantidadeDeColunas; ++i)
                    *campos[i] = TextoDoValor(fmt.Calcular(Nome(kColunas[i]), true, QString()));
            }
            r.Ocorrencias.push_back(o);
            ++erros;
        };
        std::vector<TLinhaLida> lidas;
        QByteArray resumo;
        try {
            QFile f(arquivo);
            if (!f.exists() || !QFileInfo(arquivo).isReadable())
                throw EErro(QString::fromUtf8("Erro ao abrir arquivo '%1'").arg(arquivo));
            const QByteArray &bytes = conteudos[indice];
            // Taken from the raw bytes and looked up together with the account: a renamed copy is
            // recognised, while the same file may still be imported into another account.
            resumo = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
            {
                db::Dataset d;
                d.setConnection(&empresa);
                d.setSql(QStringLiteral("select Data from ArquivosImportadosDiario where CODCONTA = :CONTA and Resumo = :RESUMO"));
                d.params().byName(QStringLiteral("CONTA")).setValue(conta);
                d.params().byName(QStringLiteral("RESUMO")).setValue(QString::fromLatin1(resumo));
                d.open();
                if (!d.eof())
                    throw EErro(QString::fromUtf8("Arquivo '%1' já foi importado em %2")
                                    .arg(QFileInfo(arquivo).fileName(), d.field(0).value().toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))));
            }
            // the whole file is read and checked before anything is written
            const QStringList linhas = LinhasDoArquivo(TextoDoArquivo(bytes));
            for (qsizetype n = 0; n < linhas.size(); ++n) {
                // Raised outside the inner try, so it ends the file instead of being noted as a
                // line error. The file counts as refused and none of its lines are written.
                if (opcoes.Cancelado && opcoes.Cancelado()) {
                    r.Cancelado = true;
                    throw EErro(QString::fromUtf8("Importação cancelada pelo operador"));
                }
                if (opcoes.Avancar)
                    opcoes.Avancar();
                try {
                    fmt.DefinirLinha(linhas[n]);
                    // Evaluated first, so the column expressions are not applied to headers and
                    // totals. Any result other than S skips the line without counting it, but an
                    // absent or invalid expression is an error.
                    if (fmt.Calcular(QString::fromUtf8("LctoVálido"), false).toString() != u"S")
                        continue;
                    // Counted before the conversion, so refused lines are included.
                    ++r.Analisados;
                    TLinhaLida l;
                    l.Linha = int(n + 1);
                    // The first column that fails ends the line, which therefore gives one
                    // occurrence.
                    for (int i = 0; i < kQuantidadeDeColunas; ++i)
                        l.Valores[i] = ValorDaColuna(kColunas[i], fmt.Calcular(Nome(kColunas[i]), false));
                    lidas.push_back(std::move(l));
                } catch (const EErro &e) {
                    // Reading goes on with the next line, so one run reports the errors of the
                    // whole file. An exception of another type goes to the outer handler and ends
                    // the file.
                    ocorrencia(e.Mensagem(), int(n + 1), linhas[n]);
                }
            }
        } catch (const std::exception &e) {
            ocorrencia(QString::fromUtf8(e.what()), 0, {});
        }
        // A single refused line keeps the whole file out.
        if (erros > 0) {
            r.Erros += erros;
            r.ArquivosRecusados << arquivo;
            continue;
        }
        if (lidas.empty())
            continue;  // headers and balances only: nothing to import, the file stays

        // one transaction per file, the file's digest first: a second desk importing the same
        // file at once is refused by its key
        const TLinhaLida *atual = nullptr;
        try {
            empresa.beginTransaction();
            try {
                // One time for the digest row and all the DIARIO rows of the file.
                const QDateTime agora = opcoes.Relogio ? opcoes.Relogio() : QDateTime::currentDateTime();
                {
                    db::Params p;
                    p.add(db::Param(QStringLiteral("CONTA"), db::FieldType::Integer)).setValue(conta);
                    p.add(db::Param(QStringLiteral("RESUMO"), db::FieldType::String)).setValue(QString::fromLatin1(resumo));
                    p.add(db::Param(QStringLiteral("NOME"), db::FieldType::String)).setValue(QFileInfo(arquivo).fileName());
                    p.add(db::Param(QStringLiteral("DATA"), db::FieldType::DateTime)).setValue(agora);
                    empresa.execute(QStringLiteral("insert into ArquivosImportadosDiario (CODCONTA, Resumo, Nome, Data) values (:CONTA, :RESUMO, :NOME, :DATA)"), p);
                }
                QString colunas = QStringLiteral("CODCONTA, DATAIMP"), valores = QStringLiteral(":CODCONTA, :DATAIMP");
                // Columns and parameters are built from the same table, giving "CODCONTA, DATAIMP,
                // DATALAN, ..." beside ":CODCONTA, :DATAIMP, :DATALAN, ...".
                for (const TColunaImportada &c : kColunas) {
                    colunas += QStringLiteral(", ") + Nome(c);
                    valores += QStringLiteral(", :") + Nome(c);
                }
                const QString sql = QStringLiteral("insert into DIARIO (%1) values (%2)").arg(colunas, valores);
                for (const TLinhaLida &l : lidas) {
                    // Tells the handler below which line was being written if the insert fails.
                    atual = &l;
                    db::Params p;
                    p.add(db::Param(QStringLiteral("CODCONTA"), db::FieldType::Integer)).setValue(conta);
                    p.add(db::Param(QStringLiteral("DATAIMP"), db::FieldType::DateTime)).setValue(agora);
                    for (int i = 0; i < kQuantidadeDeColunas; ++i)
                        p.add(db::Param(Nome(kColunas[i]), TipoDoParametro(kColunas[i]))).setValue(l.Valores[i]);
                    empresa.execute(sql, p);
                }
                // The rows are in, so a failure of the commit belongs to the file and not to its
                // last line.
                atual = nullptr;
                empresa.commit();
            } catch (...) {
                // The transaction may already have ended when the error arrives. The error is then
                // passed on to be recorded.
                if (empresa.inTransaction())
                    empresa.rollback();
                throw;
            }
        } catch (const std::exception &e) {
            const QString motivo = QString::fromUtf8(e.what());
            if (atual) {
                const QStringList linhas = LinhasDoArquivo(TextoDoArquivo(conteudos[indice]));
                // Linha counts from 1 and the list from 0.
                ocorrencia(motivo, atual->Linha, linhas.value(atual->Linha - 1));
            } else {
                ocorrencia(motivo, 0, {});
            }
            // erros was 0 when the writing began, so this adds the one failure just recorded.
            r.Erros += erros;
            r.ArquivosRecusados << arquivo;
            continue;
        }
        // Counted after the commit, so rows that were rolled back are not included.
        r.Importados += int(lidas.size());
        r.ArquivosImportados << arquivo;
        // after the commit: a file that cannot be moved is imported all the same, and its digest
        // keeps the next run from importing it again
        const bool movido = opcoes.Mover ? opcoes.Mover(arquivo) : MoverExtratoParaHistorico(arquivo);
        // A notice that leaves Erros unchanged: the file is already listed as imported.
        if (!movido)
            r.Ocorrencias.push_back({QString::fromUtf8("Arquivo foi importado, mas não pôde ser movido para a pasta 'Histórico'"), arquivo});
    }
    return r;
}
