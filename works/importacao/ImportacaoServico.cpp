/*
 * Reads the text files of a folder and turns their valid lines into service rows of a works, one
 * transaction per file. A reader object holds the format and the current line: the import hands it
 * a line, then asks for values by variable name, answered from CSV fields or from formulas. A
 * failure inside a line is noted and the reading goes on to the next; one outside the lines' own
 * handler ends the file. Either way the file isn't committed. Committed files move to a history
 * folder, whose contents later tell whether a file was imported before.
 */
#include "works/importacao/ImportacaoServico.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/script/Compilador.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <optional>

std::function<void(const QString &arquivo, int linha)> GanchoDaImportacao;

// Each line is a variable, "=" and its formula, the form the line reader looks up. The ranges must
// stay adjacent: 1+20=21, 21+100=121, 121+20=141, so a full line has 160 characters. LctoVálido is
// a constant here, so no line is skipped.
const char *const FormatoFixoDeServicos =
    "LctoVálido='S'\r\nCódigo=Copy(Linha,1,20)\r\nTitulo=Copy(Linha,21,100)\r\nUnidade=Copy(Linha,121,20)\r\nQtde=Copy(Linha,141,20)";

// Stored definitions are found by this exact text, so changing it would orphan them.
QString ChaveDoFormatoDeServicos(const QString &formato)
{
    return QString::fromUtf8("Formato arquivo importação serviços obra tipo ") + formato;
}

QString TResultadoDaImportacaoDeServicos::Resumo() const
{
    if (validas == 0)
        return QString::fromUtf8("Não há arquivo com serviços a ser importado");
    // The valid lines include those of files rolled back, the imported ones don't: a file of 10
    // good lines and another of 5 with one failing give 10 of 15 in 2 files.
    return QString::fromUtf8("Foram importado(s) %1 item(ns) de %2 válido(s) analisado(s) em %3 arquivo(s)").arg(importados).arg(validas).arg(arquivos);
}

namespace obras_importacao {

// A line that can't be read under the format. The handler inside the line loop takes it, so the
// remaining lines are still checked and reported.
struct ErroDaLinha : EErro {
    using EErro::EErro;
};

// Gives the values of one line at a time. Definir must come before Valor, which answers from the
// line last set; the format stays the same for the object's life.
class LeitorDaLinha {
public:
    LeitorDaLinha(const QString &formato, const QString &definicao) : csv_(formato.compare(QStringLiteral("CSV"), Qt::CaseInsensitive) == 0)
    {
        linhas_ = definicao.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        if (csv_) {
            const QString primeira = linhas_.value(0);
            // For CSV the definition's first line is read by position: first character the
            // separator, second the quote. An empty line leaves ";" and the double quote; a single
            // "," changes the separator alone.
            separador_ = primeira.isEmpty() ? u';' : primeira.at(0);
            aspas_ = primeira.size() > 1 ? primeira.at(1) : QChar(u'"');
        }
    }
    void Definir(const QString &linha)
    {
        linha_ = linha;
        // The formulas see the line only through this variable, so it is set anew for each line.
        compilador_.DefinirVariavel(QStringLiteral("Linha"), linha);
        if (csv_)
            campos_ = dividir(linha);
    }
    // The variable's value; optional ones give the default on any fault.
    QVariant Valor(const QString &v, bool opcional, const QVariant &padrao = QString()) const
    {
        if (csv_)
            return valorCsv(v, opcional, padrao);
        QString formula;
        for (const QString &l : linhas_) {
            // The name ends at the first "=", so a formula may contain others. Names match in any
            // case, and the first line with the name wins even when its formula is empty.
            const qsizetype igual = l.indexOf(u'=');
            if (igual > 0 && l.left(igual).trimmed().compare(v, Qt::CaseInsensitive) == 0) {
                formula = l.mid(igual + 1).trimmed();
                break;
            }
        }
        if (formula.isEmpty()) {
            if (opcional)
                return padrao;
            throw ErroDaLinha(QString::fromUtf8("Expressão não foi definida para a variável '%1'. ").arg(v));
        }
        QVariant r;
        try {
            // With "::" the formula is a test: the left side is computed and looked for in the
            // comma-separated list at the right. "Copy(Linha,1,1)::A,B" gives "S" for a line
            // starting with A and "N" for one starting with C. Items are compared exactly, blanks
            // included.
            const qsizetype lista = formula.indexOf(QStringLiteral("::"));
            if (lista < 0) {
                r = compilador_.Calcular(formula);
            } else {
                const QString valor = compilador_.Calcular(formula.left(lista)).toString();
                r = formula.mid(lista + 2).split(u',').contains(valor) ? QStringLiteral("S") : QStringLiteral("N");
            }
        } catch (const std::exception &) {
            if (opcional)
                return padrao;
            throw ErroDaLinha(QString::fromUtf8("Expressão inválida para a variável '%1'. ").arg(v));
        }
        return opcional && r.isNull() ? padrao : r;
    }

private:
    // Splits on separators outside quotes and drops the quotes themselves. A doubled quote inside
    // a quoted part stands for one: with ";" as separator, 10;"a;""b""";m gives 10, a;"b" and m.
    // An empty line gives one empty field.
    QStringList dividir(const QString &linha) const
    {
        QStringList campos;
        QString atual;
        bool dentro = false;
        for (qsizetype i = 0; i < linha.size(); ++i) {
            const QChar c = linha.at(i);
            if (c == aspas_) {
                if (dentro && i + 1 < linha.size() && linha.at(i + 1) == aspas_) {
                    atual += c;
                    ++i;
                } else {
                    dentro = !dentro;
                }
            } else if (c == separador_ && !dentro) {
                campos << atual;
                atual.clear();
            } else {
                // a "§" in the data comes out as a blank, as the blanks are kept while splitting
                atual += c == u'§' ? QChar(u' ') : c;
            }
        }
        campos << atual;
        return campos;
    }
    QVariant valorCsv(const QString &v, bool opcional, const QVariant &padrao) const
    {
        const auto campo = [&](int i) -> QVariant {
            if (i >= campos_.size()) {
                if (opcional)
                    return padrao;
                throw ErroDaLinha(QString::fromUtf8("Erro de atribuição para a variável '%1'. ").arg(v));
            }
            return campos_.at(i).trimmed();
        };
        // CSV has no formula for validity: three fields are enough, as the quantity, the fourth,
        // may be missing. The columns are fixed as code, title, unit and quantity.
        if (v.compare(QString::fromUtf8("LctoVálido"), Qt::CaseInsensitive) == 0)
            return campos_.size() >= 3 ? QStringLiteral("S") : QStringLiteral("N");
        if (v.compare(QString::fromUtf8("Código"), Qt::CaseInsensitive) == 0)
            return campo(0);
        if (v.compare(QStringLiteral("Titulo"), Qt::CaseInsensitive) == 0)
            return campo(1);
        if (v.compare(QStringLiteral("Unidade"), Qt::CaseInsensitive) == 0)
            return campo(2);
        if (v.compare(QStringLiteral("Qtde"), Qt::CaseInsensitive) == 0) {
            const QVariant t = campo(3);
            return t.toString().isEmpty() ? padrao : t;
        }
        if (opcional)
            return padrao;
        throw ErroDaLinha(QString::fromUtf8("Erro de atribuição para a variável '%1'. ").arg(v));
    }

    bool csv_;
    QChar separador_ = u';', aspas_ = u'"';
    QStringList linhas_, campos_;
    QString linha_;
    TCompilador compilador_;
};

// A quantity as the workstation types it: thousands separators dropped, the comma the decimals.
std::optional<double> numeroDaImportacao(const QString &texto)
{
    QString t = texto.trimmed();
    // Dots go before the conversion, so "1.234,5" becomes 1234.5 and "12.5" becomes 125.
    t.remove(u'.');
    bool ok = false;
    const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Taken over the raw bytes: the same text in another encoding or with other line breaks counts as
// another file.
QByteArray digestoDoArquivo(const QByteArray &conteudo) { return QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256); }

QString textoDoArquivo(const QByteArray &conteudo)
{
    // a byte-order mark decides; else UTF-8 when it decodes cleanly, else Latin-1
    if (auto bom = QStringConverter::encodingForData(conteudo)) {
        QStringDecoder d(*bom);
        return d(conteudo);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works only when its result becomes a QString, so hasError has a meaning only
    // after this line; with auto the check would come too early.
    const QString t = utf8(conteudo);
    if (!utf8.hasError())
        return t;
    return QString::fromLatin1(conteudo);
}

}

using namespace obras_importacao;

TResultadoDaImportacaoDeServicos ImportarServicosObra(db::Connection &conexao, int obra, const QString &pasta, const QString &mascara, const QString &formato,
                                            const QString &definicao, const TEvolucaoDaImportacao &evolucao)
{
    TResultadoDaImportacaoDeServicos r;
    // The built-in format ignores the definition passed in; other names than this and "CSV" are
    // read as formulas.
    LeitorDaLinha leitor(formato, formato == u"C<20>S<100>U<20>Q<20>" ? QString::fromUtf8(FormatoFixoDeServicos) : definicao);
    QDir dir(pasta.isEmpty() ? QStringLiteral(".") : pasta);
    // files only: a mask that also matches folders never reads a folder as a file
    const QFileInfoList arquivos = dir.entryInfoList({mascara.isEmpty() ? QStringLiteral("*") : mascara}, QDir::Files, QDir::Name);
    const QString historico = dir.filePath(QString::fromUtf8("Histórico"));
    const auto linhasDe = [](const QByteArray &conteudo) {
        // "\r\n" is tried first so that it counts as one break. The empty piece after a final
        // break is dropped: "a\nb\n" gives two lines, while blank lines in the middle stay and
        // keep the line numbers right.
        QStringList linhas = textoDoArquivo(conteudo).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas;
    };
    // The files are read once beforehand just to count the lines; one that can't be opened adds
    // nothing here and is reported in the loop below.
    if (evolucao.Preparar) {
        int total = 0;
        for (const QFileInfo &arquivo : arquivos) {
            QFile f(arquivo.filePath());
            if (f.open(QIODevice::ReadOnly))
                total += int(linhasDe(f.readAll()).size());
        }
        evolucao.Preparar(total);
    }
    for (const QFileInfo &arquivo : arquivos) {
        // A cancellation noted while reading one file keeps the next from starting.
        if (r.cancelado)
            break;
        if (evolucao.Fase)
            evolucao.Fase(QString::fromUtf8("Importando arquivo '%1'...").arg(arquivo.fileName()));
        ++r.arquivos;
        int servicos = 0, falhas = 0;
        try {
            QFile f(arquivo.filePath());
            if (!f.open(QIODevice::ReadOnly))
                throw EErro(QString::fromUtf8("Arquivo '%1' não pode ser lido").arg(arquivo.fileName()));
            const QByteArray conteudo = f.readAll();
            f.close();
            const QByteArray digesto = digestoDoArquivo(conteudo);
            // The folder is listed again for each file, so a second copy within the same run is
            // refused once the first has been moved. Before the first import the folder may not
            // exist, and the list is empty.
            for (const QFileInfo &h : QDir(historico).entryInfoList(QDir::Files)) {
                QFile o(h.filePath());
                if (o.open(QIODevice::ReadOnly) && digestoDoArquivo(o.readAll()) == digesto)
                    throw EErro(QString::fromUtf8("Arquivo '%1' já foi importado (%2)").arg(arquivo.fileName(), h.fileName()));
            }
            const QStringList linhas = linhasDe(conteudo);
            db::TransactionGuard t(conexao);
            for (int i = 0; i < linhas.size(); ++i) {
                // asked before each line: the file read so far rolls back with the guard
                if (evolucao.Cancelado && evolucao.Cancelado()) {
                    r.cancelado = true;
                    throw EErro(QString::fromUtf8("Importação cancelada pelo operador"));
                }
                if (evolucao.Avancar)
                    evolucao.Avancar();
                leitor.Definir(linhas.at(i));
                try {
                    if (leitor.Valor(QString::fromUtf8("LctoVálido"), false).toString() != u"S")
                        continue;
                    // Counted before the other values are read, so a valid line that fails later
                    // still counts.
                    ++r.validas;
                    // The code is stored without its dots: "01.02.003" becomes "0102003".
                    const QString codigo = leitor.Valor(QString::fromUtf8("Código"), false).toString().remove(u'.').trimmed();
                    const QString titulo = leitor.Valor(QStringLiteral("Titulo"), false).toString().trimmed();
                    const QString unidade = leitor.Valor(QStringLiteral("Unidade"), false).toString().trimmed();
                    QVariant qtde(QMetaType(QMetaType::Double));
                    // Read as optional first: a missing, empty or failing quantity leaves the
                    // column null instead of failing the line. Only text that is there but isn't a
                    // number is an error.
                    const QString q = leitor.Valor(QStringLiteral("Qtde"), true, QString()).toString().trimmed();
                    if (!q.isEmpty()) {
                        const auto n = numeroDaImportacao(leitor.Valor(QStringLiteral("Qtde"), false).toString());
                        if (!n)
                            throw ErroDaLinha(QString::fromUtf8("'%1' não é uma quantidade válida").arg(q));
                        // Zero, negative and negligible quantities stay null too.
                        if (*n > 0.0000004)
                            qtde = *n;
                    }
                    const auto ou = [](const QString &s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); };
                    if (evolucao.GravarLinha) {
                        evolucao.GravarLinha(ou(codigo), ou(titulo), ou(unidade), qtde);
                    } else {
                        db::Dataset d(QStringLiteral("qryImportacaoServico"));
                        d.setConnection(&conexao);
                        d.setSql(QString::fromUtf8("insert into [ServiçosObra] (Obra, [Código], Titulo, UnidSol, Qtde) values (:P0, :P1, :P2, :P3, :P4)"));
                        d.paramByName(QStringLiteral("P0")).setValue(obra);
                        d.paramByName(QStringLiteral("P1")).setValue(ou(codigo));
                        d.paramByName(QStringLiteral("P2")).setValue(ou(titulo));
                        d.paramByName(QStringLiteral("P3")).setValue(ou(unidade));
                        d.paramByName(QStringLiteral("P4")).setValue(qtde);
                        d.execSQL();
                    }
                    ++servicos;
                    if (GanchoDaImportacao)
                        GanchoDaImportacao(arquivo.fileName(), i + 1);
                } catch (const std::exception &e) {
                    // The line's values are read again as optional, since the one that caused the
                    // failure would otherwise throw from inside this handler. Line numbers start
                    // at 1; 0 marks an occurrence of the whole file.
                    ++falhas;
                    const auto opcional = [&](const char *v) { return leitor.Valor(QString::fromUtf8(v), true, QString()).toString().trimmed(); };
                    r.ocorrencias.push_back({QString::fromUtf8(e.what()), arquivo.fileName(), i + 1, opcional("Código"), opcional("Titulo"), opcional("Unidade"),
                                             opcional("Qtde")});
                }
            }
            // One failing line is enough to give up the file, and a file without valid lines isn't
            // moved either.
            if (falhas > 0 || servicos == 0)
                continue;  // the guard rolls the file back; it stays where it is
            t.commit();
            r.importados += servicos;
            // moved only after the commit, under a name of its own
            QDir().mkpath(historico);
            QString destino = QDir(historico).filePath(arquivo.fileName());
            // With "plan.csv" already there, "plan-1.csv" is tried, then "plan-2.csv", until a
            // name is free.
            for (int n = 1; QFileInfo::exists(destino); ++n)
                destino = QDir(historico).filePath(QStringLiteral("%1-%2.%3").arg(arquivo.completeBaseName()).arg(n).arg(arquivo.suffix()));
            // The rows are committed by now, so a failed move is listed without undoing or
            // discounting them.
            if (!QFile::rename(arquivo.filePath(), destino))
                r.ocorrencias.push_back({QString::fromUtf8("Arquivo importado não pôde ser movido para '%1'").arg(destino), arquivo.fileName(), 0});
        } catch (const EAbort &) {
            // the progress window's own check between lines
            r.cancelado = true;
            ++r.arquivosComFalha;
            r.ocorrencias.push_back({QString::fromUtf8("Importação cancelada pelo operador"), arquivo.fileName(), 0});
        } catch (const std::exception &e) {
            ++r.arquivosComFalha;
            r.ocorrencias.push_back({QString::fromUtf8(e.what()), arquivo.fileName(), 0});
        }
    }
    return r;
}
