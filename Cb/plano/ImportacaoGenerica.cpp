/*
 * Imports accounting entries from text files whose layout is a set of expressions, one for each
 * field, evaluated over the line being read. The dialog gathers folder, file mask and mode, then
 * hands them with the stored expressions to a run that takes the matching files in name order. A
 * file goes through two passes: the first checks its lines in the database and leaves the file out
 * if one is refused, the second writes headers and debit and credit rows in one transaction. The
 * current line is shared state, to be set before an expression is evaluated. Progress,
 * cancellation and expression errors travel through callbacks, and the faults come back as rows
 * for the progress window.
 */
#include "Cb/plano/ImportacaoGenerica.h"
#include "Cb/motor/Tabelas.h"

#include "Cb/PlanoDeContas.h"
#include "Cb/motor/Fechamento.h"
#include "Cb/motor/Motor.h"
#include "Cb/plano/ImportacaoContabil.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/script/Compilador.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Expression.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace {

// Both the name of the folder that receives imported files and the text shown when a file can't be
// moved there.
const QString kHistorico = QStringLiteral("Histórico");

// The amount as typed on a Brazilian workstation ("1.234,56") or with a point ("1234.56").
bool ValorDoTextoImportado(const QString &texto, double &valor)
{
    // Thousands points must leave groups of three digits: "1.234,56" and "1234,56" match,
    // "12.34,5" doesn't.
    static const QRegularExpression comVirgula(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    static const QRegularExpression comPonto(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    QString n = texto.trimmed();
    if (n.contains(u',') && comVirgula.match(n).hasMatch())
        n = n.remove(u'.').replace(u',', u'.');
    else if (!comPonto.match(n).hasMatch())
        return false;
    bool ok = false;
    valor = n.toDouble(&ok);
    return ok;
}

// Leading blanks are kept: "  10 " gives "  10". Text made only of blanks ends up empty.
QString SemBrancosAoFim(QString t)
{
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

// State of a single run over the files of one mask. Results add up in r_, while linha_ and
// arquivo_ say what is being read now; Avaliar and Ocorrencia take them from there instead of from
// parameters, so they must be set first.
class TExecucaoGenerica {
public:
    TExecucaoGenerica(const QString &pasta, const QString &mascara, const QStringList &formato, bool porLinha,
                      const ctb::TAcompanhamentoDaImportacao &a)
        : pasta_(pasta), mascara_(mascara), porLinha_(porLinha), a_(a)
    {
        // Either slash counts as an ending, so the mask can simply be appended. An empty folder
        // stays empty and the mask is then looked up relative to the current directory.
        if (!pasta_.isEmpty() && !pasta_.endsWith(u'/') && !pasta_.endsWith(u'\\'))
            pasta_ += u'/';
        // The format comes as "name=expression" lines cut at the first "=", so the expression may
        // itself contain "=": "VALOR=a=b" stores "a=b" under "valor". Lines without a name are
        // ignored, and a repeated name keeps its last expression.
        for (const QString &l : formato) {
            const qsizetype igual = l.indexOf(u'=');
            if (igual > 0)
                expressoes_.insert(l.left(igual).trimmed().toLower(), l.mid(igual + 1));
        }
    }

    // Runs the files one after the other, each with its own transaction, so a file already
    // committed stays imported when a later one fails or the user cancels. An exception that
    // leaves ImportarArquivo ends the run without a result.
    ctb::TResultadoDaImportacaoGenerica Executar()
    {
        const QFileInfo modelo(pasta_ + mascara_);
        // Hidden and system files are taken too. Sorting by name fixes the order in which files
        // are written, and so the order of the entry numbers.
        const QFileInfoList arquivos = modelo.dir().entryInfoList({modelo.fileName()}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo &f : arquivos) {
            if (Cancelado())
                break;
            ImportarArquivo(f.filePath());
            if (r_.Cancelada)
                break;
        }
        if (r_.Lancamentos == 0)
            r_.Resumo = recusadas_ == 0 ? QStringLiteral("Não há arquivo com lançamentos contábeis a ser importado")
                                        : QStringLiteral("Arquivo não pode ser importado porque contém %1 linhas com Erro").arg(recusadas_);
        else if (r_.Erros != 0)
            r_.Resumo = QStringLiteral("Foram analisados %1 lançamentos, %2 erro(s) foi(ram) encontrado(s), nenhum lançamento foi importado")
                            .arg(r_.Lancamentos)
                            .arg(r_.Erros);
        else
            r_.Resumo = QStringLiteral("Foram importados %1 lançamentos").arg(r_.Lancamentos);
        r_.Recusadas = recusadas_;
        return r_;
    }

private:
    // The answer is kept in r_.Cancelada: once the user has cancelled, later calls return true
    // even if the callback no longer does. Without a callback the run can't be cancelled.
    bool Cancelado()
    {
        if (a_.Cancelado && a_.Cancelado())
            r_.Cancelada = true;
        return r_.Cancelada;
    }
    void Fase(const QString &t)
    {
        if (a_.Fase)
            a_.Fase(t);
    }
    void Avancar()
    {
        if (a_.Avancar)
            a_.Avancar();
    }

    // Evaluates the expression stored for a field over linha_. Names are compared in lower case,
    // as the constructor stored them. A missing, blank or failing expression gives `padrao` when
    // optional and raises otherwise, which is how the occurrence rows can still be filled from a
    // line that has just failed.
    QString Avaliar(const QString &nome, bool opcional = false, const QString &padrao = {})
    {
        const QString expressao = expressoes_.value(nome.toLower());
        if (expressao.trimmed().isEmpty()) {
            if (opcional)
                return padrao;
            throw EErro(QStringLiteral("Expressão não foi definida para a variável '") + nome + QStringLiteral("'. "));
        }
        // The variable is set again at every evaluation because the compiler object is shared by
        // all lines; otherwise an expression would see the line before.
        compilador_.DefinirVariavel(QStringLiteral("Linha"), linha_);
        try {
            // An expression followed by "::" and a comma list becomes a test: with the list
            // "1,2,3", a result of "2" gives "S" and "9" gives "N". The comparison is exact,
            // including case and blanks.
            const qsizetype lista = expressao.indexOf(QStringLiteral("::"));
            if (lista >= 0) {
                const QString valor = compilador_.Calcular(expressao.left(lista)).toString();
                return LerCommaText(expressao.mid(lista + 2)).contains(valor) ? QStringLiteral("S") : QStringLiteral("N");
            }
            return compilador_.Calcular(expressao).toString();
        } catch (const report::ExpressionError &e) {
            // The callback hears of the failure even when the field is optional and the caller
            // just gets the default.
            if (a_.ErroDaExpressao)
                a_.ErroDaExpressao(QString::fromUtf8(e.what()));
            if (opcional)
                return padrao;
            throw EErro(QStringLiteral("Expressão inválida para a variável '") + nome + QStringLiteral("'. "));
        }
    }

    // Both passes resolve accounts here with the same arguments, so the account that was checked
    // is the one written. The cost centre takes part in it, which is why callers evaluate CONTACC
    // first.
    static QString Conta(const QString &regra, const QString &centro)
    {
        return ctb::TContabilizacao::ResolverConta(SemBrancosAoFim(regra), centro, QStringLiteral("LCBA9"), QStringLiteral("CONTACC"),
                                                   QStringLiteral("CentroCusto"));
    }

    // Looks up the standard text of a history code. A blank code returns empty without a query,
    // and an unknown code gives empty as well, not an error.
    QString HistoricoPadrao(const QString &codigo)
    {
        if (codigo.trimmed().isEmpty())
            return {};
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select A03_DESHST from LCBA3 where NUMHIS = :Codigo"));
        d.paramByName(QStringLiteral("Codigo")).setValue(codigo.trimmed());
        d.open();
        return d.isEmpty() ? QString() : d.field(0).asString();
    }

    // One row for each side, with what can be read of the line.
    void Ocorrencia(const QString &mensagem, int linha)
    {
        // A fault yields two rows, debit and credit, that differ only in account and side. Fields
        // are evaluated as optional, so a broken expression leaves its cell blank instead of
        // raising a second error while the first is being reported. The account shown is the
        // expression's own result, before Conta resolves it.
        for (const auto &[regra, lado] : {std::pair{QStringLiteral("CODCTADB"), QStringLiteral("DB")},
                                          std::pair{QStringLiteral("CODCTACR"), QStringLiteral("CR")}}) {
            ctb::TOcorrenciaDaImportacao o;
            o.Mensagem = mensagem;
            o.Arquivo = arquivo_;
            o.Linha = linha;
            o.Data = Avaliar(QStringLiteral("DATA"), true);
            o.Conta = Avaliar(regra, true);
            o.Valor = Avaliar(QStringLiteral("VALOR"), true);
            o.CentroDeCusto = Avaliar(QStringLiteral("CONTACC"), true);
            o.Lado = lado;
            o.Historico = HistoricoPadrao(Avaliar(QStringLiteral("NUMHIS"), true)) + SemBrancosAoFim(Avaliar(QStringLiteral("HISTORICO"), true));
            r_.Ocorrencias.push_back(o);
        }
    }

    // Takes one file from reading to its move. The order matters: validation, digest lookup and
    // closing check come before the transaction, so a file turned away there has written nothing,
    // and the move waits for the commit. Most faults end as occurrences and the run goes on to the
    // next file; a required expression that fails during validation, or an exception from the
    // closing check, leaves the method.
    void ImportarArquivo(const QString &arquivo)
    {
        arquivo_ = QDir::toNativeSeparators(arquivo);
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            ++r_.Erros;
            // The occurrence belongs to the whole file, so the line left from the previous file is
            // dropped first; number 0 marks it as having no line.
            linha_.clear();
            Ocorrencia(QStringLiteral("Arquivo %1 não pôde ser lido: %2").arg(arquivo_, f.errorString()), 0);
            return;
        }
        // The lines and the digest are both taken from this one read, so the digest stored is that
        // of the bytes actually imported.
        const QByteArray conteudo = f.readAll();
        f.close();
        const std::vector<QString> linhas = ctb::LinhasDoArquivo(conteudo);

        // validation: every line, those the layout skips too
        Fase(QStringLiteral("Validando arquivo '%1'...").arg(arquivo_));
        r_.Erros = 0;
        int errosDoArquivo = 0;
        recusadas_ = 0;
        // Earliest date among the accepted lines, for the closing check.
        QDate primeira;
        for (size_t i = 0; i < linhas.size(); ++i) {
            // Nothing has been written yet, so cancelling here only has to leave; Executar sees
            // r_.Cancelada and takes no further file.
            if (Cancelado())
                return;
            linha_ = linhas[i];
            Avancar();
            // No try surrounds these evaluations: an expression missing here is missing for all
            // lines, and it stops the run instead of repeating the same fault line after line.
            const QString data = Avaliar(QStringLiteral("DATA")), filial = Avaliar(QStringLiteral("FILIAL"));
            const QString centro = SemBrancosAoFim(Avaliar(QStringLiteral("CONTACC")));
            const QString debito = Conta(Avaliar(QStringLiteral("CODCTADB")), centro);
            const QString credito = Conta(Avaliar(QStringLiteral("CODCTACR")), centro);
            const QString valor = Avaliar(QStringLiteral("VALOR"));
            db::Dataset v;
            v.setConnection(&ModuloDados->Empresa);
            v.setLockType(db::LockType::ReadOnly);
            // The database function gets the texts as the expressions gave them, with the accounts
            // already resolved, and answers "OK" or the reason for refusal. The amount is turned
            // into a number only in the second pass.
            v.setSql(QStringLiteral("select dbo.VerificaDadosimportacaoCO(:DATA, :FILIAL, :CODCTADB, :CODCTACR, :VALOR, :CONTACC, :LINHA) as Msg"));
            v.paramByName(QStringLiteral("DATA")).setValue(data);
            v.paramByName(QStringLiteral("FILIAL")).setValue(filial);
            v.paramByName(QStringLiteral("CODCTADB")).setValue(debito);
            v.paramByName(QStringLiteral("CODCTACR")).setValue(credito);
            v.paramByName(QStringLiteral("VALOR")).setValue(valor);
            v.paramByName(QStringLiteral("CONTACC")).setValue(centro);
            v.paramByName(QStringLiteral("LINHA")).setValue(int(i + 1));
            v.open();
            const db::Field &msg = v.fieldByName(QStringLiteral("Msg"));
            // Anything but exactly "OK" refuses the line, a null answer included; that one is
            // listed with a blank message.
            if (msg.isNull() || msg.asString() != u"OK") {
                ++r_.Erros;
                ++recusadas_;
                ++errosDoArquivo;
                Ocorrencia(msg.isNull() ? QString() : msg.asString(), int(i + 1));
                continue;
            }
            const QDate dia = QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy"));
            // With lines of the 15th and then the 2nd of the same month, this ends on the 2nd.
            // Refused lines don't get here.
            if (!primeira.isValid() || dia < primeira)
                primeira = dia;
        }
        // A single refused line keeps the whole file out. The check waits for the end of the loop
        // so that all refused lines are listed at once.
        if (errosDoArquivo != 0)
            return;

        // a content imported once is not imported again, whatever its name
        const QString digesto = QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex());
        {
            db::Dataset anterior;
            anterior.setConnection(&ModuloDados->Empresa);
            // The name stored with the digest goes into the message, so the user can recognise the
            // earlier import even if the file has been renamed since.
            anterior.setSql(QStringLiteral("select Arquivo from ImportacaoContabilArquivo where Digesto = :Digesto"));
            anterior.paramByName(QStringLiteral("Digesto")).setValue(digesto);
            anterior.open();
            if (!anterior.isEmpty()) {
                ++r_.Erros;
                linha_.clear();
                Ocorrencia(QStringLiteral("Arquivo %1 já foi importado (%2)").arg(arquivo_, anterior.field(0).asString()), 0);
                return;
            }
        }
        Fase(QStringLiteral("Importando arquivo '%1'...").arg(arquivo_));
        QString autorizador;
        // The closing is checked once, for the earliest date. The same autorizador is handed on
        // when the headers are registered before the commit.
        if (primeira.isValid())
            ctb::VerificarFechamentoContabil(primeira.startOfDay(), autorizador);
        db::Connection &empresa = ModuloDados->Empresa;
        // From here to the commit everything runs inside the try, so an exception can't leave the
        // transaction open.
        empresa.beginTransaction();
        int lancamentosDoArquivo = 0;
        errosDoArquivo = 0;
        r_.Erros = 0;
        // Date and number of the headers written, kept until the lines are in and the closing
        // registration can be made.
        std::vector<std::pair<QDate, int>> cabecalhos;
        try {
            db::Dataset cabecalho;
            cabecalho.setConnection(&empresa);
            // The false condition brings no rows; the dataset is opened only for its columns, to
            // append headers to it.
            cabecalho.setSql(QStringLiteral("select * from LCBA2Hdr where 1=0"));
            cabecalho.open();
            // Read once, so the headers and the digest row of a file carry the same moment.
            const QDateTime agora = ModuloDados->ObterDataHoraServidor();
            // Set by montarCabecalho and used by the rows that follow: one pair for the whole
            // file, or a new one at each line when there is an entry per line.
            int numlct = 0, plano = 0;
            // Writes a header from the line now in linha_, so linha_ must be set before the call.
            // The date is checked before the append, which leaves no half-filled row behind when
            // it can't be read.
            const auto montarCabecalho = [&] {
                const QDate data = QDate::fromString(Avaliar(QStringLiteral("DATA")).trimmed(), QStringLiteral("dd/MM/yyyy"));
                if (!data.isValid())
                    throw EErro(QStringLiteral("Não foi possível gerar registro contábil."));
                cabecalho.append();
                cabecalho.fieldByName(QStringLiteral("Data")).setValue(data.startOfDay());
                cabecalho.fieldByName(QStringLiteral("Filial")).setValue(Avaliar(QStringLiteral("FILIAL")).trimmed());
                cabecalho.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Comum"));
                cabecalho.fieldByName(QStringLiteral("DataDeInclusao")).setValue(agora);
                cabecalho.post();
                // The number is generated by the database on the post, so it can only be read
                // afterwards; the debit and credit rows need it to point to their header.
                numlct = cabecalho.lastIdentity().toInt();
                plano = ObterNumeroPlano(data);
                if (numlct < 1)
                    throw EErro(QStringLiteral("Não foi possível gerar registro contábil."));
                cabecalhos.push_back({data, numlct});
            };
            // In this mode all lines share one header, written before the loop. A fault here is
            // outside the per-line try and goes to the outer catch, giving up the file.
            if (!porLinha_) {
                Fase(QStringLiteral("Montando arquivo LCBA2HDR..."));
                // the header takes the file's second line; the others' date and branch are only validated
                if (linhas.size() < 2)
                    throw EErro(QStringLiteral("Não foi possível gerar registro contábil."));
                linha_ = linhas[1];
                montarCabecalho();
            }
            Fase(QStringLiteral("Importando arquivo contábil..."));
            for (size_t i = 0; i < linhas.size(); ++i) {
                // Thrown outside the line's own try: the inner catch would take it as a fault of
                // that line and carry on, while the outer one rolls the file back.
                if (Cancelado())
                    throw EErro(QStringLiteral("Importação cancelada"));
                linha_ = linhas[i];
                Avancar();
                // A failing line is recorded and the loop goes on, so that one run shows the
                // faults of all lines, although the first of them already condemns the file to a
                // rollback.
                try {
                    // a skipped line writes nothing, not even its header
                    if (Avaliar(QString::fromUtf8("LctoVálido")) != u"S")
                        continue;
                    if (porLinha_)
                        montarCabecalho();
                    // Counted before the amount and the accounts are read, so the total is of
                    // lines analysed, including those that fail from here on.
                    ++r_.Lancamentos;
                    ++lancamentosDoArquivo;
                    const QString centro = SemBrancosAoFim(Avaliar(QStringLiteral("CONTACC")));
                    double valor = 0;
                    if (!ValorDoTextoImportado(Avaliar(QStringLiteral("VALOR")), valor))
                        throw EErro(QStringLiteral("Valor inválido"));
                    // The standard text comes first, then a space, then the line's own:
                    // "Pagamento" and "NF 12" give "Pagamento NF 12". NUMHIS and HISTORICO are
                    // required here but not evaluated in the validation, so a missing expression
                    // for them first shows up at this point, as a fault of the line.
                    const QString historico = HistoricoPadrao(Avaliar(QStringLiteral("NUMHIS"))) + u' '
                                              + SemBrancosAoFim(Avaliar(QStringLiteral("HISTORICO")));
                    // A line writes two rows with the same amount, centre and history, so debits
                    // equal credits by construction: 1234.56 goes once as "D" and once as "C".
                    for (const auto &[regra, lado] : {std::pair{QStringLiteral("CODCTADB"), QStringLiteral("D")},
                                                      std::pair{QStringLiteral("CODCTACR"), QStringLiteral("C")}}) {
                        db::Params p;
                        p.add(db::Param(QStringLiteral("NUMLCT"))).setValue(numlct);
                        p.add(db::Param(QStringLiteral("Conta"))).setValue(Conta(Avaliar(regra), centro));
                        p.add(db::Param(QStringLiteral("NUMPLC"))).setValue(plano);
                        p.add(db::Param(QStringLiteral("Lado"))).setValue(lado);
                        p.add(db::Param(QStringLiteral("Valor"))).setValue(valor);
                        p.add(db::Param(QStringLiteral("Historico"))).setValue(historico);
                        // A blank centre is sent as a null value, not as empty text.
                        p.add(db::Param(QStringLiteral("CONTACC"))).setValue(centro.isEmpty() ? QVariant() : QVariant(centro));
                        empresa.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, NUMPLC, A02_D_C, A02_VALOR, A02_HISTOR, "
                                                       "CONTACC, Tipo) values (:NUMLCT, :Conta, :NUMPLC, :Lado, :Valor, :Historico, :CONTACC, 'Comum')"),
                                        p);
                    }
                } catch (const EAbort &) {
                    // An EAbort leaves the loop at once and isn't counted as a fault of the line.
                    throw;
                } catch (const std::exception &e) {
                    ++r_.Erros;
                    ++errosDoArquivo;
                    Ocorrencia(MensagemDaExcecao(e), int(i + 1));
                }
            }
            // One step beyond those of the lines, for the closing part of the file.
            Avancar();
            // a file of no entry writes nothing, and no header stays without lines
            if (r_.Erros != 0 || lancamentosDoArquivo == 0) {
                // This also undoes a header written before the loop when all lines were skipped.
                // No digest is stored and the file isn't moved, so it can be imported again once
                // corrected.
                empresa.rollback();
                return;
            }
            // The digest is inserted in the same transaction as the entries: were it written
            // apart, a failure between the two could leave entries that can be imported twice, or
            // a file refused without entries.
            db::Params p;
            p.add(db::Param(QStringLiteral("Digesto"))).setValue(digesto);
            p.add(db::Param(QStringLiteral("Arquivo"))).setValue(QFileInfo(arquivo).fileName());
            p.add(db::Param(QStringLiteral("Data"))).setValue(agora);
            p.add(db::Param(QStringLiteral("Operador"))).setValue(ModuloDados->ObterNomeOperador());
            empresa.execute(QStringLiteral("insert into ImportacaoContabilArquivo (Digesto, Arquivo, Data, Operador) values (:Digesto, :Arquivo, :Data, :Operador)"), p);
            // Done for every header and still before the commit, so a failure here takes the
            // entries back too.
            for (const auto &[data, numero] : cabecalhos)
                ctb::RegistrarLancamentoEmPeriodoFechado(data.startOfDay(), autorizador, ctb::TabelaDoFechamento(ctb::TChamador::Manual), numero);
            empresa.commit();
        } catch (const std::exception &e) {
            // The failure may come when the transaction is no longer open, and then there is
            // nothing to roll back.
            if (empresa.inTransaction())
                empresa.rollback();
            ++r_.Erros;
            linha_.clear();
            Ocorrencia(MensagemDaExcecao(e), 0);
            return;
        }
        r_.Importados << arquivo_;
        // moved only after the commit: a file left behind is refused by its digest next time
        if (!MoverParaHistorico(arquivo)) {
            // The entries are already committed, so this is listed as an occurrence but not added
            // to r_.Erros, and the file stays in r_.Importados.
            linha_.clear();
            Ocorrencia(QStringLiteral("Arquivo %1 foi importado mas não pôde ser movido para \"%2\"").arg(arquivo_, kHistorico), 0);
        }
    }

    // Moves the file to the history folder beside it, creating the folder if needed. False means
    // that the original may still be in place.
    static bool MoverParaHistorico(const QString &arquivo)
    {
        const QFileInfo f(arquivo);
        QDir pasta = f.absoluteDir();
        if (!pasta.exists(kHistorico) && !pasta.mkdir(kHistorico))
            return false;
        const QString destino = pasta.filePath(kHistorico + u'/' + f.fileName());
        // Neither rename nor copy overwrites an existing file, so an earlier one of the same name
        // is removed first and the new one takes its place.
        if (QFile::exists(destino))
            QFile::remove(destino);
        if (QFile::rename(f.absoluteFilePath(), destino))
            return true;
        // If the rename fails, the original is deleted only after a successful copy, so a failed
        // copy loses nothing.
        return QFile::copy(f.absoluteFilePath(), destino) && QFile::remove(f.absoluteFilePath());
    }

    QString pasta_, mascara_;
    bool porLinha_;
    ctb::TAcompanhamentoDaImportacao a_;
    // Expressions by field name in lower case; look-ups must lower the name too.
    QHash<QString, QString> expressoes_;
    TCompilador compilador_;
    // The line the expressions see and the file name shown in occurrences, in native separators.
    QString linha_, arquivo_;
    // Lines refused in the validation, for the summary of a run that ended without entries.
    int recusadas_ = 0;
    ctb::TResultadoDaImportacaoGenerica r_;
};

} // namespace

namespace ctb {

// Key under which the format is both edited and loaded. Changing a letter, even to add the missing
// accent, would cut the program off from the formats already stored.
QString IdentificadorDoFormatoGenerico()
{
    return QStringLiteral("Formato do arquivo de importação de lançamentos contabeis");
}

// The names are those Avaliar looks up, with the steps that use each one. A field added to the
// import needs its name here as well. The list is static, so the reference stays valid after the
// call.
const std::vector<TNomeDoFormato> &NomesDoFormatoGenerico()
{
    static const std::vector<TNomeDoFormato> nomes = {
        {"LctoVálido", "importação"},
        {"DATA", "validação, cabeçalho"},
        {"FILIAL", "validação, cabeçalho"},
        {"CODCTADB", "validação, importação"},
        {"CODCTACR", "validação, importação"},
        {"VALOR", "validação, importação"},
        {"CONTACC", "validação, importação"},
        {"HISTORICO", "importação"},
        {"NUMHIS", "importação"},
    };
    return nomes;
}

TResultadoDaImportacaoGenerica ImportarContabilGenerica(const QString &pasta, const QString &mascara, const QStringList &formato,
                                                        bool umLancamentoPorLinha, const TAcompanhamentoDaImportacao &acompanhamento)
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    // A new object for each call, since counters, expressions and current line belong to one run.
    TExecucaoGenerica execucao(pasta, mascara, formato, umLancamentoPorLinha, acompanhamento);
    return execucao.Executar();
}

} // namespace ctb

#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/RelatorioFrpFTO.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Key of the saved settings as well as the window's object name; with another value the saved
// folder and mask would no longer be found.
const QString kJanelaGenerica = QStringLiteral("ImportacaoContabilGenerica");

// Finds the value of a "name=value" line, ignoring the case of the name. All that follows the
// first "=" is returned, so a folder containing "=" survives; the first match wins and no match
// gives empty text.
QString Opcao(const QStringList &lista, const QString &nome)
{
    for (const QString &l : lista)
        if (l.section(u'=', 0, 0).compare(nome, Qt::CaseInsensitive) == 0)
            return l.section(u'=', 1);
    return {};
}

} // namespace

// Builds the dialog and fills it from the settings of its last use. The buttons only set the modal
// result; the caller reads the fields while the dialog still exists.
TImportacaoContabilGenerica::TImportacaoContabilGenerica(QWidget *dono)
    : TJanela(dono, false)
{
    setObjectName(kJanelaGenerica);
    setWindowTitle(QStringLiteral("Contábil: Importação Genérica"));
    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    edtPasta = new QLineEdit(this);
    edtPasta->setObjectName(QStringLiteral("edtPasta"));
    campos->addRow(QStringLiteral("Pasta para intercâmbio"), edtPasta);
    edtMascara = new QLineEdit(this);
    edtMascara->setObjectName(QStringLiteral("edtMascara"));
    campos->addRow(QStringLiteral("Nome do arquivo contábil"), edtMascara);
    layout->addLayout(campos);
    cbxUmLancamentoPorLinha = new QCheckBox(QStringLiteral("Um lançamento por linha"), this);
    cbxUmLancamentoPorLinha->setObjectName(QStringLiteral("cbxUmLancamentoPorLinha"));
    layout->addWidget(cbxUmLancamentoPorLinha);
    lblEditar = new QLabel(QStringLiteral("<a href=\"#\">Editar</a>"), this);
    lblEditar->setObjectName(QStringLiteral("lblEditar"));
    layout->addWidget(lblEditar);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, [this] { ui::setModalResult(this, int(ui::ModalResult::Ok)); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { ui::setModalResult(this, int(ui::ModalResult::Cancel)); });
    connect(lblEditar, &QLabel::linkActivated, this,
            Protegido(this, QStringLiteral("TImportacaoContabilGenerica::lblEditarClick"), [this] { EditarFormato(); }));
    InicializarCustomizacao();
    if (ModuloDados) {
        QStringList opcoes;
        // The option names must match, letter by letter, those the destructor writes. On first use
        // there are none: the texts stay empty and the box unchecked.
        ModuloDados->LerOpcoes(kJanelaGenerica, opcoes);
        edtPasta->setText(Opcao(opcoes, QStringLiteral("edtPasta.Text")));
        edtMascara->setText(Opcao(opcoes, QStringLiteral("edtMascara.Text")));
        cbxUmLancamentoPorLinha->setChecked(Opcao(opcoes, QStringLiteral("cbxUmLancamentoPorLinha->Checked")) == u"S");
    }
}

// Saves the fields however the dialog was closed, Cancel included. The child widgets can still be
// read here, because Qt deletes them in the base destructor, after this body. The catch must take
// everything, as an exception leaving a destructor ends the program.
TImportacaoContabilGenerica::~TImportacaoContabilGenerica()
{
    if (!ModuloDados)
        return;
    try {
        ModuloDados->GravarOpcoes(kJanelaGenerica, {QStringLiteral("edtPasta.Text=") + edtPasta->text(),
                                                    QStringLiteral("edtMascara.Text=") + edtMascara->text(),
                                                    QStringLiteral("cbxUmLancamentoPorLinha->Checked=")
                                                        + (cbxUmLancamentoPorLinha->isChecked() ? u'S' : u'N')});
    } catch (...) {
        // the settings are a convenience: a failure to keep them never stops the close
    }
}

// Edits the stored format in its database row, appending one in memory if there is none yet. That
// row reaches the table only through the post, so opening and closing the editor without saving
// leaves no empty record.
void TImportacaoContabilGenerica::EditarFormato()
{
    db::Dataset opcoes(QStringLiteral("qryFormato"));
    opcoes.setConnection(&ModuloDados->Empresa);
    opcoes.setSql(QString::fromUtf8("select * from Opções where Identificador=:Identificador"));
    opcoes.paramByName(QStringLiteral("Identificador")).setValue(ctb::IdentificadorDoFormatoGenerico());
    opcoes.open();
    if (opcoes.isEmpty()) {
        opcoes.append();
        opcoes.fieldByName(QStringLiteral("Identificador")).setValue(ctb::IdentificadorDoFormatoGenerico());
    }
    try {
        EditarTextoFTO(opcoes.fieldByName(QString::fromUtf8("Opções")), ctb::IdentificadorDoFormatoGenerico());
        // the editor's save leaves the row in edit; closed without a save, nothing is written
        if (opcoes.state() != db::DatasetState::Browse && opcoes.fieldByName(QString::fromUtf8("Opções")).isNull())
            opcoes.cancel();
        else if (opcoes.state() != db::DatasetState::Browse)
            opcoes.post();
    } catch (...) {
        // The pending edit or append is dropped before the error goes on.
        if (opcoes.state() != db::DatasetState::Browse)
            opcoes.cancel();
        throw;
    }
}

// Window that shows the run's progress and, at its end, the occurrences.
TImportacaoContabilGenericaEvolucao::TImportacaoContabilGenericaEvolucao(QWidget *dono)
    : TEvolucao(dono)
{
    setObjectName(QStringLiteral("ImportacaoContabilGenericaEvolucao"));
    setWindowTitle(QStringLiteral("Importação de dados contábeis"));
    lstLctos = new QTreeWidget(this);
    lstLctos->setObjectName(QStringLiteral("lstLctos"));
    lstLctos->setRootIsDecorated(false);
    // Listar fills the cells by position, so a change in the order of these columns must be made
    // there too.
    lstLctos->setHeaderLabels({QStringLiteral("Ocorrência"), QStringLiteral("Arquivo"), QStringLiteral("Linha"), QStringLiteral("Data"),
                               QStringLiteral("Conta "), QStringLiteral("Valor"), QStringLiteral("Centro custo"), QStringLiteral("D/C"),
                               QStringLiteral("Histórico")});
    AdicionarAoCorpo(lstLctos);
    lblImprimir = new QLabel(QStringLiteral("<a href=\"#\">Imprimir</a>"), this);
    lblImprimir->setObjectName(QStringLiteral("lblImprimir"));
    // There is nothing to print yet; Listar shows the link once the list has rows.
    lblImprimir->hide();
    AdicionarAoCorpo(lblImprimir, 0);
    connect(lblImprimir, &QLabel::linkActivated, this,
            Protegido(this, QStringLiteral("TImportacaoContabilGenericaEvolucao::lblImprimirClick"), [this] { lblImprimirClick(); }));
}

void TImportacaoContabilGenericaEvolucao::lblImprimirClick()
{
    ImprimirListaDaEvolucao(QStringLiteral("Importação de lançamentos contábeis"), *lstLctos);
}

void TImportacaoContabilGenericaEvolucao::Listar(const std::vector<ctb::TOcorrenciaDaImportacao> &ocorrencias)
{
    // Appends to what is already listed. Line number 0, used for faults of a whole file, is shown
    // blank. The tree owns the items created here.
    for (const ctb::TOcorrenciaDaImportacao &o : ocorrencias)
        new QTreeWidgetItem(lstLctos, {o.Mensagem, o.Arquivo, o.Linha == 0 ? QString() : QString::number(o.Linha), o.Data, o.Conta,
                                       o.Valor, o.CentroDeCusto, o.Lado, o.Historico});
    lblImprimir->setVisible(lstLctos->topLevelItemCount() > 0);
}

// Connects the import to a progress window and runs it to the end before returning. The callbacks
// hold a plain pointer to the window, which is enough because they are used only during the call
// below.
void ImportarContabilGenerica(const QString &pasta, const QString &mascara, const QStringList &formato, bool umLancamentoPorLinha)
{
    auto *evolucao = new TImportacaoContabilGenericaEvolucao(ui::mainWindow());
    evolucao->Iniciar();
    ctb::TAcompanhamentoDaImportacao a;
    a.Fase = [evolucao](const QString &t) { evolucao->DefinirFase(t); };
    a.Avancar = [evolucao] { evolucao->AvancarItem(); };
    a.Cancelado = [evolucao] { return evolucao->Cancelado(); };
    // Shown as soon as it happens, while the run goes on or stops as the field being evaluated
    // allows.
    a.ErroDaExpressao = [evolucao](const QString &erro) {
        MostrarException(evolucao, EErro(erro), QStringLiteral("TImportacaoContabilGenericaEvolucao::AvaliarVariavel"));
    };
    try {
        const ctb::TResultadoDaImportacaoGenerica r = ctb::ImportarContabilGenerica(pasta, mascara, formato, umLancamentoPorLinha, a);
        evolucao->setWindowTitle(r.Cancelada ? QStringLiteral("Importação cancelada") : QStringLiteral("Importação concluída"));
        evolucao->Listar(r.Ocorrencias);
        evolucao->DefinirFase(r.Resumo);
        // A cancelled run keeps the bar where it stopped.
        if (!r.Cancelada)
            evolucao->DefinirPasso(100);
        // Also reached after a cancellation or with faults listed: the flag tells that the run
        // came to its end, not that entries were written.
        evolucao->Terminar(true);
    } catch (...) {
        // an expression missing or failing in the validation stops the run
        evolucao->Terminar(false);
        throw;
    }
}

void AbrirImportacaoContabilGenerica()
{
    QString pasta, mascara;
    bool porLinha = false;
    {
        // The inner block destroys the dialog before the import starts, so its settings are saved
        // even if the run fails. The fields are copied out because they go with it.
        TImportacaoContabilGenerica dialogo(ui::mainWindow());
        if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
            return;
        pasta = dialogo.edtPasta->text().trimmed();
        mascara = dialogo.edtMascara->text().trimmed();
        porLinha = dialogo.cbxUmLancamentoPorLinha->isChecked();
    }
    QStringList formato;
    // Read only after the dialog has closed, so a format just changed through "Editar" already
    // applies to this run.
    ModuloDados->LerOpcoes(ctb::IdentificadorDoFormatoGenerico(), formato);
    ImportarContabilGenerica(pasta, mascara, formato, porLinha);
}
