// The entry of a bank movement typed in the bank-entry editor.
#include "Cb/motor/Motor.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/script/Compilador.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <memory>

namespace ctb {

namespace {

// Opens ParametrosEmpresa only while it is inactive, so later calls read the row already loaded.
// Without a data module or without the column the result is an empty string, the same as a
// parameter left blank.
QString ParametroDoBanco(const char *coluna)
{
    if (!ModuloDados)
        return {};
    db::Dataset &p = ModuloDados->ParametrosEmpresa;
    if (!p.isActive())
        p.open();
    const db::Field *f = p.findField(QString::fromLatin1(coluna));
    return f ? f->asString() : QString();
}

// Runs a one-row lookup and returns its first column trimmed. The statement has to name its
// parameter :Chave. No row and NULL both come back as an empty string; for an account code, Lancar
// then falls back to the placeholder account.
QString LerDoBanco(db::Connection &conexao, const QString &sql, const QVariant &chave)
{
    db::Dataset d(QStringLiteral("qryLancamentoBancario"));
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&conexao);
    d.setSql(sql);
    d.paramByName(QStringLiteral("Chave")).setValue(chave);
    d.open();
    return d.isEmpty() || d.field(0).isNull() ? QString() : d.field(0).asString().trimmed();
}

// The column goes into the text because a name cannot be bound as a parameter; the callers here
// pass literals. ModuloDados must already exist: CriarCompiladorLancamentoBancario runs first and
// throws when it does not.
QString DaConta(const char *coluna, const QVariant &conta)
{
    return LerDoBanco(ModuloDados->Empresa, QStringLiteral("select %1 from CONTA where CODCONTA=:Chave").arg(QString::fromLatin1(coluna)),
                      conta);
}

// Any direction but money in ("E", and "C" of the old letters) takes money out.
bool Saida(db::Dataset &movimento)
{
    const QString dc = movimento.fieldByName(QStringLiteral("D_C")).asString().trimmed().toUpper();
    return dc != u"E" && dc != u"C";
}

QString Historico(bool saida)
{
    return ParametroDoBanco(saida ? "CtbHistoricoSaiMB" : "CtbHistoricoEntMB");
}

// Side and history are passed separately because neither follows from the other: with money going
// out, the bank line is a credit and the category line a debit, yet both use the outgoing history
// text.
void Lancar(TCompilador *compilador, db::Dataset &linhas, const QString &conta, bool debito, double valor, bool historicoDeSaida,
            const char *tipo)
{
    // Resolved before the append, since a missing chart mask throws here and would otherwise leave
    // a half-filled row behind.
    const QString c = TContabilizacao::ObterContaOuIndefinida(conta);
    if (linhas.isEditing())
        linhas.post();
    linhas.append();
    linhas.fieldByName(QStringLiteral("A02_CODCTA")).setValue(c);
    linhas.fieldByName(QStringLiteral("A02_D_C")).setValue(debito ? QStringLiteral("D") : QStringLiteral("C"));
    linhas.fieldByName(QStringLiteral("A02_VALOR")).setValue(valor);
    // A template that cannot be evaluated does not stop the line: AvaliarHistorico registers the
    // error and gives an empty text.
    linhas.fieldByName(QStringLiteral("A02_HISTOR")).setValue(TContabilizacao::AvaliarHistorico(compilador, Historico(historicoDeSaida)));
    linhas.fieldByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8(tipo));
    linhas.post();
}

double ValorDe(db::Dataset &d, const char *coluna)
{
    return d.fieldByName(QString::fromLatin1(coluna)).asFloat();
}

}

// The caller owns the evaluator returned. Until release() it sits in a unique_ptr, so a lookup
// that throws on the way does not leak it.
TCompilador *TContabilizacao::CriarCompiladorLancamentoBancario(db::Dataset &m)
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    auto c = std::make_unique<TCompilador>();
    const QString favorecido = m.fieldByName(QStringLiteral("FAVORECIDO")).asString().trimmed();
    c->DefinirVariavel(QStringLiteral("Documento"), m.fieldByName(QStringLiteral("CODDOC")).asString().trimmed());
    c->DefinirVariavel(QString::fromUtf8("Número"), m.fieldByName(QStringLiteral("NUMLAN")).value().toInt());
    c->DefinirVariavel(QString::fromUtf8("Série"), QString());
    c->DefinirVariavel(QString::fromUtf8("Histórico"), m.fieldByName(QStringLiteral("HISTORICO")).asString().trimmed());
    // The movement holds only the payee's name, so the number is looked up by it. Of several
    // persons with one name the lowest number is taken; no match gives 0.
    c->DefinirVariavel(QString::fromUtf8("NúmeroCadastro"),
                       LerDoBanco(ModuloDados->Geral, QStringLiteral("select NUMCAD from CADASTRO where NOMECAD=:Chave order by NUMCAD"),
                                  m.fieldByName(QStringLiteral("FAVORECIDO")).asString())
                           .toInt());
    c->DefinirVariavel(QStringLiteral("NomeCadastro"), favorecido);
    c->DefinirVariavel(QStringLiteral("ValorPago"), ValorDe(m, "VALOR"));
    c->DefinirVariavel(QStringLiteral("NomeBanco"), DaConta("NOMEBANCO", m.fieldByName(QStringLiteral("CODCONTA")).value()));
    return c.release();
}

// Money coming in debits the bank account and money going out credits it: VALOR 100 with D_C "E"
// gives a debit of 100.
void TContabilizacao::LancarBancoMB(TCompilador *compilador, db::Dataset &m, db::Dataset &linhas)
{
    const bool saida = Saida(m);
    Lancar(compilador, linhas, DaConta("CODCTA", m.fieldByName(QStringLiteral("CODCONTA")).value()), !saida, ValorDe(m, "VALOR"), saida,
           "MB: Banco");
}

// The receiving bank is debited with the incoming history whatever D_C says, since D_C describes
// the movement from the source account's side.
void TContabilizacao::LancarBancoDestinoMB(TCompilador *compilador, db::Dataset &m, db::Dataset &linhas, int destino)
{
    Lancar(compilador, linhas, DaConta("CODCTA", destino), true, ValorDe(m, "VALOR"), false, "MB: Banco destino");
}

// Goes to the side opposite the bank line, with the category's own amount. Money out of 100 split
// into 70 and 30 gives a bank credit of 100 and category debits of 70 and 30.
void TContabilizacao::LancarCategoriaMB(TCompilador *compilador, db::Dataset &m, db::Dataset &linhas, double valor, const QString &categoria)
{
    const bool saida = Saida(m);
    Lancar(compilador, linhas, LerDoBanco(ModuloDados->Empresa, QStringLiteral("select CODCTA from EVENTO where CONTAEV=:Chave"), categoria),
           saida, valor, saida, "MB: Banco categoria");
}

// A `conta` of zero or less stands for the movement's own bank account, a positive one for the
// destination. The first is debited, the second credited.
void TContabilizacao::LancarAporteMB(TCompilador *compilador, db::Dataset &m, db::Dataset &linhas, int conta)
{
    const bool propria = conta <= 0;
    const QVariant codigo = propria ? m.fieldByName(QStringLiteral("CODCONTA")).value() : QVariant(conta);
    // The source's contribution takes the debit, the destination's the credit.
    Lancar(compilador, linhas, DaConta("ContaAporte", codigo), propria, ValorDe(m, "VALOR"), propria, "MB: Aporte");
}

// Posts one of three shapes: bank against categories, bank against bank in one entry, or two
// entries that each balance through a contribution account. The totals are not checked here.
void TContabilizacao::ContabilizarLancamentoBancario(db::Dataset &m, db::Dataset &linhas, db::Dataset *categorias, db::Dataset &linhasDestino,
                                                     int destino)
{
    std::unique_ptr<TCompilador> compilador(CriarCompiladorLancamentoBancario(m));
    LancarBancoMB(compilador.get(), m, linhas);
    // Without a destination this is no transfer. With `categorias` null only the bank line is
    // posted.
    if (destino < 1) {
        if (categorias)
            for (categorias->first(); !categorias->eof(); categorias->next())
                LancarCategoriaMB(compilador.get(), m, linhas, ValorDe(*categorias, "VALEVE"),
                                  categorias->fieldByName(QStringLiteral("CONTAEV")).asString());
        return;
    }
    // For a transfer of 100 out, `linhas` gets a credit to the source bank and a debit to its
    // contribution account, while `linhasDestino` gets a debit to the destination bank and a
    // credit to its contribution account.
    if (ParametroDoBanco("UsarSCPNaCtb").trimmed() == u"S") {
        LancarAporteMB(compilador.get(), m, linhas, 0);
        LancarBancoDestinoMB(compilador.get(), m, linhasDestino, destino);
        LancarAporteMB(compilador.get(), m, linhasDestino, destino);
        return;
    }
    LancarBancoDestinoMB(compilador.get(), m, linhas, destino);
}

}
