// The history texts of an entry's lines: a document's variables and the evaluation of a template.
#include "Cb/motor/Motor.h"
#include "Cb/motor/Lote_p.h"

#include "Cb/motor/Tabelas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/script/Compilador.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/Error.h"

#include <memory>

namespace ctb {

namespace {

// Adds only the bracket that is missing: "NomeBanco" and "[NomeBanco" both become "[NomeBanco]".
// The callers leave empty templates out beforehand.
QString ComColchetes(const QString &texto)
{
    QString t = texto;
    if (!t.startsWith(u'['))
        t.prepend(u'[');
    if (!t.endsWith(u']'))
        t.append(u']');
    return t;
}

QString ExpressaoInvalida(const QString &modelo)
{
    return QStringLiteral("Expressão \"") + modelo + QStringLiteral("\" não é válida");
}

// One row's first columns of a statement with one parameter on a connection.
std::unique_ptr<db::Dataset> LerLinha(db::Connection &conexao, const QString &sql, const QVariant &chave)
{
    // The dataset comes back open and possibly empty, so callers test isEmpty or read through
    // TextoDoCampo. The statement has to name its parameter :Chave.
    auto d = std::make_unique<db::Dataset>(QStringLiteral("qryHistorico"));
    d->setLockType(db::LockType::ReadOnly);
    d->setConnection(&conexao);
    d->setSql(sql);
    d->paramByName(QStringLiteral("Chave")).setValue(chave);
    d->open();
    return d;
}

// A missing column and a missing row both read as an empty string, which lets documents of
// different shapes go through the same code.
QString TextoDoCampo(db::Dataset &d, const QString &coluna)
{
    const db::Field *f = d.findField(coluna);
    return f && !d.isEmpty() ? f->asString().trimmed() : QString();
}

}

namespace {

// Every variable of a document's histories set on the evaluator, each on every call: an evaluator
// used for one document after another keeps nothing of the one before.
void DefinirVariaveisDoDocumento(TCompilador *compilador, db::Dataset &documento, int *cadastro, int *banco)
{
    QString tabela;
    // The document's source table decides which column holds the person, and further down which
    // header table an instalment belongs to.
    const bool receber = TContabilizacao::EhDocumentoAReceber(documento, &tabela);
    const QString colunaDaPessoa = receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR");
    compilador->DefinirVariavel(QStringLiteral("Documento"), TextoDoCampo(documento, QStringLiteral("CODDOC")));
    const db::Field *numero = documento.findField(QStringLiteral("NUMDOC"));
    compilador->DefinirVariavel(QStringLiteral("Número"), numero ? numero->value().toInt() : 0);
    compilador->DefinirVariavel(QStringLiteral("Série"), TextoDoCampo(documento, QStringLiteral("SERDOC")));

    QString historico;
    QVariant pessoa, conta;
    // If even one of the three columns is missing, all three are read from the header, so they
    // come from one row. When the header is not found they stay empty: person 0, no history, no
    // bank.
    if (!documento.findField(QStringLiteral("HISTORICO")) || !documento.findField(colunaDaPessoa)
        || !documento.findField(QStringLiteral("CODCONTA"))) {
        // An instalment row: the header holds them.
        const QString cabecalho = tabela.left(6) == u"DOCREC" ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
        auto d = LerLinha(ModuloDados->Empresa,
                          QStringLiteral("select CODCONTA, HISTORICO, %1 from %2 where NUMINT=:Chave").arg(colunaDaPessoa, cabecalho),
                          documento.fieldByName(QStringLiteral("NUMINT")).value());
        if (!d->isEmpty()) {
            conta = d->field(0).value();
            historico = d->field(1).asString().trimmed();
            pessoa = d->field(2).value();
        }
    } else {
        conta = documento.fieldByName(QStringLiteral("CODCONTA")).value();
        historico = documento.fieldByName(QStringLiteral("HISTORICO")).asString().trimmed();
        pessoa = documento.fieldByName(colunaDaPessoa).value();
    }
    compilador->DefinirVariavel(QStringLiteral("Histórico"), historico);
    const int numcad = pessoa.toInt();
    if (cadastro)
        *cadastro = numcad;
    // The bank is settled in steps, later ones winning: the document's account, a positive
    // `*banco` from the caller, then the account of the bank movement. With 3, 5 and 7 in turn,
    // the result is 7.
    int codconta = conta.toInt();
    if (banco && *banco > 0)
        codconta = *banco;
    compilador->DefinirVariavel(QStringLiteral("NúmeroCadastro"), numcad);
    // The prefix keeps the keys of different lookups apart: person 12 and bank account 12 share
    // one cache. The 0x1f character separates prefix from number.
    const QVariant nome = LidoNoLote(QStringLiteral("NOMECAD\x1f") + QString::number(numcad), [numcad] {
        auto d = LerLinha(ModuloDados->Geral, QStringLiteral("select NOMECAD from CADASTRO where NUMCAD=:Chave"), numcad);
        return QVariant(TextoDoCampo(*d, QStringLiteral("NOMECAD")));
    });
    compilador->DefinirVariavel(QStringLiteral("NomeCadastro"), nome.toString());
    const db::Field *pago = documento.findField(QStringLiteral("VALORPAGO"));
    compilador->DefinirVariavel(QStringLiteral("ValorPago"), pago ? pago->asFloat() : 0.0);

    QString nomeDoBanco;
    const db::Field *lancamento = documento.findField(QStringLiteral("NUMLANBCO"));
    // A recorded bank movement knows the account actually used. If its row is not found,
    // `codconta` keeps the earlier value and the bank's name stays empty.
    if (lancamento && lancamento->value().toInt() > 0) {
        auto d = LerLinha(ModuloDados->Empresa,
                          QStringLiteral("SELECT CONTA.NOMEBANCO,CONTA.CODCONTA FROM DIARIO,CONTA WHERE DIARIO.CODCONTA=CONTA.CODCONTA AND "
                                         "DIARIO.NUMLAN=:Chave"),
                          lancamento->value().toInt());
        if (!d->isEmpty()) {
            nomeDoBanco = d->field(0).asString().trimmed();
            codconta = d->field(1).value().toInt();
        }
    } else if (codconta > 0) {
        nomeDoBanco = LidoNoLote(QStringLiteral("NOMEBANCO\x1f") + QString::number(codconta), [codconta] {
                          auto d = LerLinha(ModuloDados->Empresa, QStringLiteral("SELECT NOMEBANCO FROM CONTA WHERE CODCONTA=:Chave"), codconta);
                          return QVariant(TextoDoCampo(*d, QStringLiteral("NOMEBANCO")));
                      }).toString();
    }
    // Handed back so the caller posts on the same account the history names.
    if (banco)
        *banco = codconta;
    compilador->DefinirVariavel(QStringLiteral("NomeBanco"), nomeDoBanco);
}

}

// Gives a new evaluator that the caller owns and must delete. `cadastro` and `banco` may be null;
// `banco` is read as well as written.
TCompilador *TContabilizacao::CriarCompiladorDocumento(db::Dataset &documento, int *cadastro, int *banco)
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    auto compilador = std::make_unique<TCompilador>();
    DefinirVariaveisDoDocumento(compilador.get(), documento, cadastro, banco);
    return compilador.release();
}

// Borrows the run's evaluator when it is free and makes a new one otherwise. As long as the caller
// keeps the pointer, CompiladorDoLote lends it to nobody else, so two open entries never overwrite
// each other's variables.
std::shared_ptr<TCompilador> TContabilizacao::CompiladorDoDocumento(db::Dataset &documento, int *cadastro, int *banco)
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    std::shared_ptr<TCompilador> compilador = CompiladorDoLote();
    if (!compilador)
        compilador = std::make_shared<TCompilador>();
    DefinirVariaveisDoDocumento(compilador.get(), documento, cadastro, banco);
    return compilador;
}

// Does not throw for a faulty template: messages go to the active TErrosDoLancamento and the
// posting goes on. Without an evaluator the template itself is returned as plain text.
QString TContabilizacao::AvaliarHistorico(TCompilador *compilador, const QString &historico)
{
    if (!compilador)
        return historico;
    const QString modelo = historico.trimmed();
    if (modelo.isEmpty())
        return {};
    try {
        const QVariant v = compilador->Calcular(ComColchetes(modelo));
        // A template has to yield text. One such as "ValorPago" alone yields a number: it is
        // registered as invalid, but its value is still returned as text.
        if (v.typeId() != QMetaType::QString)
            TErrosDoLancamento::Registrar(ExpressaoInvalida(historico));
        return v.toString();
    } catch (const report::Error &e) {
        TErrosDoLancamento::Registrar(e.message());
    } catch (const EErro &e) {
        TErrosDoLancamento::Registrar(e.Mensagem());
    }
    // Reached only after one of the catches above. The cause has been registered there; this
    // second message shows which template it was.
    TErrosDoLancamento::Registrar(ExpressaoInvalida(historico));
    return {};
}

// Checks a template the way AvaliarHistorico will evaluate it, but with sample values and an
// exception in place of a registered message. An empty template is valid.
void TContabilizacao::ValidarHistorico(const QString &historico)
{
    const QString modelo = historico.trimmed();
    if (modelo.isEmpty())
        return;
    TCompilador compilador;
    for (const TVariavelDoHistorico &v : kVariaveisDoHistorico) {
        const QString nome = QString::fromUtf8(v.nome);
        // The sample has the variable's kind, because the result's type is what gets judged below.
        // A sample of 1.0 also keeps a template that divides by a number from failing on zero.
        if (QString::fromUtf8(v.tipo) == QString::fromUtf8("Numérica"))
            compilador.DefinirVariavel(nome, 1.0);
        else
            compilador.DefinirVariavel(nome, QStringLiteral("X"));
    }
    QVariant v;
    try {
        v = compilador.Calcular(ComColchetes(modelo));
    } catch (const report::Error &e) {
        throw EErro(e.message());
    }
    // Turns down a template that calculates but gives no text, for example a numeric variable by
    // itself.
    if (v.typeId() != QMetaType::QString)
        throw EErro(QStringLiteral("Expressão não é válida"));
}

}
