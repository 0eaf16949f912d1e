/*
 * Turns typed tank-truck lines into internal lubrication notes, one for each combination of
 * equipment, date, place and reading. ImportarAbastecimentoComboio first refuses the run if a line
 * is unusable, then groups the lines by ChaveDoGrupo, resolves their codes with prepararNota, and
 * saves the notes with gravarNota through one hidden editor and one transaction. NaLinhaDaNota
 * keeps an error on the note that caused it, so the other notes are still tried and their errors
 * show in the same run. One failed note or a cancellation is enough to keep the whole run from
 * being committed.
 */
#include "fleet/combustivel/ImportacaoComboio.h"

#include "fleet/combustivel/DigitacaoComboio.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/parcelas/DistribuicaoDaClassificacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Presenter.h"

#include <QLocale>
#include <QHash>
#include <QMap>
#include <algorithm>
#include <memory>

namespace importacao_comboio {

// A reading up to this limit counts as not typed, which also shuts out negative ones.
constexpr double kQuaseZeroImportacao = 0.0000004;

void consultaDaImportacao(db::Dataset &d, db::Connection &c, const QString &sql, const QVariantMap &parametros)
{
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (auto i = parametros.cbegin(); i != parametros.cend(); ++i)
        d.paramByName(i.key()).setValue(i.value());
    d.open();
}

// First column of the first row, or an invalid value without rows. A min() over nothing still
// returns a row, holding null, so callers test isNull for both cases.
QVariant valorDaImportacao(db::Connection &c, const QString &sql, const QVariantMap &parametros = {})
{
    db::Dataset d(QStringLiteral("qryImportacaoComboio"));
    consultaDaImportacao(d, c, sql, parametros);
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

// A typed line with its codes already resolved to what the editor's item fields take.
struct TItemPreparado {
    int Produto = 0, Compartimento = 0;
    double Quantidade = 0;
    QString Modo;
};

// One note to be made. Linhas holds indexes into the caller's list, so that list must not change
// before the notes are prepared. Chave keeps the typed case and later finds the note's number;
// Linha is the row shown in the result.
struct TNotaPreparada {
    QString Chave;
    TLinhaDaImportacao Linha;
    QDate Data;
    double Leitura = 0;
    int Veiculo = 0;
    int Bem = 0;
    QString Local, Filial;
    QList<int> Linhas;
    QList<TItemPreparado> Itens;
};

// What the notes of one run share: each equipment, place, compartment and product read once.
struct TLidosDaImportacao {
    // Keyed by model and compartment code. A code that was not found is stored too, so it is not
    // asked for again.
    QHash<QString, QVariant> Compartimentos;
    QHash<int, bool> Produtos;
    QHash<QString, QVariant> Filiais;
};

// An impossible date such as 31/02/2024 gives an invalid QDate, which the first pass of the import
// refuses.
QDate dataDaLinha(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Fills the note with the keys behind its typed codes and raises at the first unknown one. It only
// reads the database, and what it finds stays in lidos for the notes that follow.
void prepararNota(db::Connection &c, TNotaPreparada &nota, const QStringList &linhas, TLidosDaImportacao &lidos)
{
    const QString prefixo = nota.Linha.Equipamento;
    db::Dataset eq(QStringLiteral("qryEquipamento"));
    // The inner join makes an equipment without a vehicle as invalid as an unknown prefix.
    consultaDaImportacao(eq, c,
                              QString::fromUtf8("select v.Veículo, v.MODELO from EQUIPSM e inner join Veículo v on v.Veículo = e.Veículo "
                                                "where e.PREFIXO = :P"),
                              {{QStringLiteral("P"), prefixo}});
    if (eq.isEmpty())
        throw EErro(QStringLiteral("Equipamento ") + prefixo + QString::fromUtf8(" é inválido"));
    nota.Veiculo = eq.field(0).asInteger();
    const QString modelo = eq.field(1).asString();
    // With several assets the lowest number is taken; with none, min() is null and becomes 0.
    nota.Bem = valorDaImportacao(c, QStringLiteral("select min(NUMBEM) from BENS where Veiculo = :V"), {{QStringLiteral("V"), nota.Veiculo}}).toInt();
    nota.Local = nota.Linha.Local.trimmed();
    if (!lidos.Filiais.contains(nota.Local)) {
        db::Dataset local(QStringLiteral("qryLocal"));
        consultaDaImportacao(local, c, QStringLiteral("select FILIAL from LOCAL where LOCAL = :L"), {{QStringLiteral("L"), nota.Local}});
        // an unknown place is kept as invalid, a place without branch as an empty one
        lidos.Filiais.insert(nota.Local, local.isEmpty() ? QVariant() : QVariant(local.field(0).asString()));
    }
    const QVariant filial = lidos.Filiais.value(nota.Local);
    if (filial.isNull())
        throw EErro(QStringLiteral("Local ") + nota.Local + QString::fromUtf8(" é inválido"));
    nota.Filial = filial.toString();
    for (int indice : nota.Linhas) {
        const QString &l = linhas[indice];
        TItemPreparado item;
        item.Produto = ObterValor(l, QStringLiteral("Produto")).toInt();
        const QString codigo = ObterValor(l, QStringLiteral("Compartimento"));
        // The separator keeps pairs apart: without it, model A1 with code 2 and model A with code
        // 12 would both be "A12".
        const QString chave = modelo + QChar(u'\x1f') + codigo;
        if (!lidos.Compartimentos.contains(chave))
            lidos.Compartimentos.insert(
                chave, valorDaImportacao(c, QStringLiteral("select min(m.Id_COMPARTMOD) from COMPARTMOD m where m.Modelo = :M and m.Compartimento = :C"),
                                         {{QStringLiteral("M"), modelo}, {QStringLiteral("C"), codigo}}));
        const QVariant id = lidos.Compartimentos.value(chave);
        if (id.isNull())
            throw EErro(QStringLiteral("Compartimento ") + codigo + QString::fromUtf8(" é inválido"));
        item.Compartimento = id.toInt();
        // The answer is kept for unknown products as well. Text that is not a number becomes
        // product 0 and is looked up as such, which is why the message below quotes the typed
        // text.
        if (!lidos.Produtos.contains(item.Produto))
            lidos.Produtos.insert(item.Produto, valorDaImportacao(c, QStringLiteral("select count(*) from REF where NUMREF = :P"),
                                                                  {{QStringLiteral("P"), item.Produto}})
                                                        .toInt()
                                                    > 0);
        if (!lidos.Produtos.value(item.Produto))
            throw EErro(QStringLiteral("Produto ") + ObterValor(l, QStringLiteral("Produto")) + QString::fromUtf8(" é inválido"));
        // The first pass has already refused quantities that are not numeric, so no check is
        // repeated here.
        item.Quantidade = NumeroDigitado(ObterValor(l, QString::fromUtf8("Reposição")));
        // Blanks and case do not matter: " r " is stored as "R", and an empty mode also becomes
        // "R".
        item.Modo = ObterValor(l, QString::fromUtf8("ModoDeLubrificação")).trimmed().toUpper();
        if (item.Modo.isEmpty())
            item.Modo = QStringLiteral("R");
        nota.Itens << item;
    }
}

void noRegistro(db::Dataset &d, const QString &campo, const QVariant &v)
{
    // Edits only a record at rest, so the new note or item being inserted is left in its state.
    if (d.state() == db::DatasetState::Browse)
        d.edit();
    d.fieldByName(campo).setValue(v);
}

// The editor's warnings on a note it still takes (a quantity above the compartment's top-up, the
// stock's minimum reached) go to the note's row of the result list, not into a box per item the
// operator would have to close through the whole run; anything else is shown as it comes.
class TAvisosDaImportacao : public ui::Presenter {
public:
    // Members are initialised in the order they are declared, so the presenter in use is caught
    // before this one replaces it. Reversed, mostrar_ would refer to this object and show would
    // call itself without end.
    TAvisosDaImportacao() : mostrar_(ui::presenter()), instalado_(ui::setPresenter(this)) {}
    ~TAvisosDaImportacao() override { ui::setPresenter(instalado_); }
    // A copy would put the old presenter back when destroyed, while the original is still meant to
    // collect warnings.
    TAvisosDaImportacao(const TAvisosDaImportacao &) = delete;
    TAvisosDaImportacao &operator=(const TAvisosDaImportacao &) = delete;
    ui::ModalResult show(const ui::Message &m) override
    {
        // A warning with several buttons asks for a choice and must reach the operator. One with a
        // single button or none is answered Ok, and a repeated text is kept once.
        if (m.icon != ui::Icon::Warning || m.buttons.size() > 1)
            return mostrar_.show(m);
        const QString aviso = m.text.trimmed();
        if (!Avisos.contains(aviso))
            Avisos << aviso;
        return ui::ModalResult::Ok;
    }
    void showException(const QString &texto) override { mostrar_.showException(texto); }
    QStringList Avisos;

private:
    ui::Presenter &mostrar_;
    ui::Presenter *instalado_;
};

// The editor of kind 46 ("Lubrificação interna") that makes the notes, never shown: its saves
// use the run's transaction, and each saved note is dropped for the next one.
std::unique_ptr<TEdicaoDocFinanceiro> editorDasNotas()
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 46, 1, QStringLiteral("DOCREC"));
    if (e->NaoInicializado())
        throw EErro(QString::fromUtf8("Erro ao criar componente de inclusão de notas de abastecimento interno"));
    e->EmTransacaoExterna = true;
    e->ReleituraAposGravar = false;
    e->SuspenderControles();
    return e;
}

// One note typed into the editor as an operator would (its handlers on the reading, the items and
// the save apply), its taxes, totals and classification made, then saved; its number.
int gravarNota(TEdicaoDocFinanceiro &e, const TNotaPreparada &n, const QDateTime &agora, bool integrada)
{
    // a note a failure left in the editor is dropped without asking; the new one is typed with
    // the handlers of a typed one
    e.Interativo = false;
    e.AbrirNovoregistro();
    e.Interativo = true;
    db::Dataset &m = e.TabelaEdicao;
    // The issue date has no time of day, while DATSAI joins the typed date to the run's clock: a
    // line of 10/03 imported at 14:30 leaves on 10/03 at 14:30, even if the run takes place days
    // later.
    noRegistro(m, QStringLiteral("DATAEMI"), QDateTime(n.Data, QTime(0, 0)));
    noRegistro(m, QStringLiteral("DATSAI"), QDateTime(n.Data, agora.time()));
    noRegistro(m, QStringLiteral("LOCAL"), n.Local);
    noRegistro(m, QString::fromUtf8("Veículo"), n.Veiculo);
    noRegistro(m, QString::fromUtf8("Odômetro"), n.Leitura);
    db::Dataset *itens = e.ItensDoDocumento();
    if (!itens)
        throw EErro(QString::fromUtf8("Erro ao criar componente de inclusão de notas de abastecimento interno"));
    // The items must be open before the first one is added.
    if (!itens->isActive())
        itens->open();
    for (const TItemPreparado &i : n.Itens)
        e.AlterarItemDoDocumento(true, [&](db::Dataset &d) {
            noRegistro(d, QStringLiteral("NUMREF"), i.Produto);
            noRegistro(d, QStringLiteral("COMPARTIMENTO"), i.Compartimento);
            // no asset is 0 here; the editor keeps it as none
            noRegistro(d, QStringLiteral("BEM"), n.Bem);
            noRegistro(d, QString::fromUtf8("ModoDeLubrificação"), i.Modo);
            noRegistro(d, QStringLiteral("QTDE"), i.Quantidade);
            // Without integrated maintenance each item gets a value of 1; otherwise VALOR is left
            // as the editor has it.
            if (!integrada)
                noRegistro(d, QStringLiteral("VALOR"), 1.0);
        });
    // No one leaves the items grid of a hidden editor, so its exit handler is called by hand,
    // after the last item and before the classification and the save.
    e.dbgDocfinitExit();
    sf::DistribuirCategoriasConformeProdutos(e);
    QString mensagem;
    int chave = 0;
    // The save can report a failure as text instead of raising. It is turned into an EErro, so
    // that NaLinhaDaNota handles both alike.
    e.GravarRegistro(false, mensagem, &chave, true);
    if (!mensagem.isEmpty())
        throw EErro(mensagem);
    // If the save hands back no key, the number is read from the record; a note without a positive
    // number counts as failed.
    if (chave <= 0)
        chave = m.fieldByName(QStringLiteral("NUMINT")).asInteger();
    if (chave <= 0)
        throw EErro(QString::fromUtf8("A nota de lubrificação interna não recebeu número"));
    return chave;
}

// One step of a note; what it raises goes to the note's line. False when it failed.
template <typename Passo>
bool NaLinhaDaNota(TNotaPreparada &n, Passo passo)
{
    try {
        passo();
        return true;
    } catch (const EErro &e) {
        // The "*** " prefix is more than decoration: the import tests for it later to tell a
        // note's own error from a message about the whole run.
        n.Linha.Erro = QStringLiteral("*** ERRO: ") + e.Mensagem();
    } catch (const std::exception &e) {
        n.Linha.Erro = QStringLiteral("*** ERRO: ") + QString::fromUtf8(e.what());
    }
    return false;
}

}

using namespace importacao_comboio;

// Date and reading are normalised, so "1234,5" and "1234,50" fall into the same note; readings are
// told apart only to two decimals. The comma text quotes an item that contains a comma, so
// neighbouring items cannot run together.
QString ChaveDoGrupo(const QString &linha)
{
    const double leitura = NumeroDigitado(ObterValor(linha, QString::fromUtf8("Marcação")));
    const QDate data = dataDaLinha(ObterValor(linha, QStringLiteral("Data")));
    return TextoComVirgulas({ObterValor(linha, QStringLiteral("Equipamento")), data.toString(QStringLiteral("yyyyMMdd")),
                             ObterValor(linha, QStringLiteral("Local")), FormatarDecimalFixo(leitura, 12, 2)});
}

// Either every note is kept or none is. Problems with lines and notes come back in the result,
// while failing to create the editor raises to the caller. Both callbacks may be empty. The list
// is changed only on success.
TResultadoDaImportacao ImportarAbastecimentoComboio(db::Connection &c, QStringList &linhas, const QDateTime &agora,
                                                    const std::function<bool()> &cancelado,
                                                    const std::function<void(int, int, const QString &)> &avancar)
{
    TResultadoDaImportacao r;
    // a line that no note would take is not lost with the rest of the typing
    for (int i = 0; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        bool leituraOk = false, quantidadeOk = false, dataOk = false;
        const double leitura = NumeroDigitado(ObterValor(l, QString::fromUtf8("Marcação")), &leituraOk);
        NumeroDigitado(ObterValor(l, QString::fromUtf8("Reposição")), &quantidadeOk);
        dataOk = dataDaLinha(ObterValor(l, QStringLiteral("Data"))).isValid();
        // Only the first reason is reported, in the order date, reading, quantity. The loop goes
        // on, so every bad line is listed at once.
        QString motivo;
        if (!dataOk)
            motivo = QString::fromUtf8("data inválida");
        else if (!leituraOk || leitura <= kQuaseZeroImportacao)
            motivo = QString::fromUtf8("sem marcação");
        else if (!quantidadeOk)
            motivo = QString::fromUtf8("quantidade não numérica");
        if (!motivo.isEmpty())
            r.Recusadas << QString::fromUtf8("Linha %1: equipamento %2, compartimento %3, produto %4: %5")
                               .arg(i + 1)
                               .arg(ObterValor(l, QStringLiteral("Equipamento")), ObterValor(l, QStringLiteral("Compartimento")),
                                    ObterValor(l, QStringLiteral("Produto")), motivo);
    }
    // One refused line stops the run before any database access, and the typed lines stay with the
    // caller.
    if (!r.Recusadas.isEmpty()) {
        r.Fase = QString::fromUtf8("Não foi gerada nenhuma nota de abastecimento");
        return r;
    }

    // The map sorts by key, so notes are made and listed in text order, where equipment 10 comes
    // before 9.
    QMap<QString, TNotaPreparada> grupos;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        const QString chave = ChaveDoGrupo(l);
        // Lower case serves only for grouping: "ab1" and "AB1" share a note, which shows the
        // spelling of its first line.
        const QString ordem = chave.toLower();
        auto existente = grupos.find(ordem);
        if (existente != grupos.end()) {
            existente->Linhas << i;
            continue;
        }
        TNotaPreparada n;
        n.Chave = chave;
        n.Linha = {ObterValor(l, QStringLiteral("Equipamento")), ObterValor(l, QStringLiteral("Data")), ObterValor(l, QStringLiteral("Local")),
                   FormatarDecimalFixo(NumeroDigitado(ObterValor(l, QString::fromUtf8("Marcação"))), 12, 2), QString()};
        n.Data = dataDaLinha(n.Linha.Data);
        n.Leitura = NumeroDigitado(ObterValor(l, QString::fromUtf8("Marcação")));
        n.Linhas << i;
        grupos.insert(ordem, n);
    }

    // Only an "N" turns integration off; a null or a missing row counts as integrated.
    const bool integrada = valorDaImportacao(c, QString::fromUtf8("select max(ManutençãoIntegrada) from PEMPRESA")).toString().trimmed().toUpper() != u"N";
    bool falhou = false;
    TLidosDaImportacao lidos;
    // Every note is prepared even after one has failed, so all unknown codes show in one run. As
    // this precedes the transaction, a wrong code costs no save.
    for (TNotaPreparada &n : grupos) {
        if (!NaLinhaDaNota(n, [&] { prepararNota(c, n, linhas, lidos); }))
            falhou = true;
    }
    // Fills only rows without a message, so a note's own error is not covered by the general one.
    const auto semNotas = [&](const QString &motivo) {
        for (TNotaPreparada &n : grupos)
            if (n.Linha.Erro.isEmpty())
                n.Linha.Erro = motivo;
        r.Fase = QString::fromUtf8("Não foi gerada nenhuma nota de abastecimento");
    };
    if (falhou || r.Cancelada) {
        semNotas(r.Cancelada ? QString::fromUtf8("Não gerada: importação cancelada")
                             : QString::fromUtf8("Não gerada: a importação não gravou nenhuma nota por causa dos erros"));
    } else if (!grupos.isEmpty()) {
        // each note through the editor of kind 46, every save in the run's one transaction
        std::unique_ptr<TEdicaoDocFinanceiro> editor = editorDasNotas();
        // Numbers given during the run, valid only once the commit goes through.
        QHash<QString, int> numeros;
        bool desfeita = false;
        try {
            // Declared inside the try block, so leaving without a commit has already rolled back
            // when the messages below are written.
            db::TransactionGuard t(c);
            int feitas = 0;
            for (TNotaPreparada &n : grupos) {
                // Receives the notes finished before this one, failed ones included: with three
                // notes it gets 0, 1 and 2.
                if (avancar)
                    avancar(feitas, int(grupos.size()), n.Linha.Equipamento);
                // A new collector for each note keeps its warnings on its own row.
                TAvisosDaImportacao avisos;
                // A failed note does not end the loop. The rest are still tried to bring out their
                // errors, though the commit is no longer possible.
                if (!NaLinhaDaNota(n, [&] { numeros.insert(n.Chave, gravarNota(*editor, n, agora, integrada)); }))
                    falhou = true;
                n.Linha.Avisos = avisos.Avisos;
                ++feitas;
                // stops after the note in hand; even after the last one, nothing is kept
                if (cancelado && cancelado()) {
                    r.Cancelada = true;
                    break;
                }
            }
            if (!falhou && !r.Cancelada)
                t.commit();
            else
                desfeita = true;
        } catch (const std::exception &e) {
            // Reached by what is raised outside a single note's step, such as by the commit or a
            // callback. Notes with a "*** " error keep it and the others get this reason. Clearing
            // desfeita skips the block below, since these rows already have their text.
            const QString motivo = QString::fromUtf8("Desfeita: ") + QString::fromUtf8(e.what());
            for (TNotaPreparada &n : grupos)
                if (!n.Linha.Erro.startsWith(QStringLiteral("*** ")))
                    n.Linha.Erro = motivo;
            falhou = true;
            desfeita = false;
            r.Fase = QString::fromUtf8("Não foi gerada nenhuma nota de abastecimento");
        }
        // Notes that had received a number are labelled first, and semNotas then fills those still
        // blank; the other way round it would cover them all. Cancelling after the second of three
        // notes gives two rows with the undone number and one as not generated.
        if (desfeita) {
            // the notes saved before the failure went with the rollback: none is said generated
            for (TNotaPreparada &n : grupos)
                if (n.Linha.Erro.isEmpty() && numeros.contains(n.Chave))
                    n.Linha.Erro = QString::fromUtf8("Desfeita: a nota %1 não ficou gravada por causa ").arg(numeros.value(n.Chave))
                                   + (r.Cancelada ? QString::fromUtf8("do cancelamento") : QString::fromUtf8("dos erros"));
            semNotas(r.Cancelada ? QString::fromUtf8("Não gerada: importação cancelada")
                                 : QString::fromUtf8("Não gerada: a importação não gravou nenhuma nota por causa dos erros"));
        }
        // The success text goes into the same field as the errors, so it is written only after the
        // tests for an empty Erro.
        if (!falhou && !r.Cancelada) {
            for (TNotaPreparada &n : grupos)
                n.Linha.Erro = QString::fromUtf8("Gerada lubrificação interna nº ") + QString::number(numeros.value(n.Chave));
            r.Geradas = int(grupos.size());
        }
    }
    // An empty typing also ends here, without having created an editor or a transaction. The lines
    // are cleared only now, so a failed or cancelled run can be corrected and tried again.
    if (!falhou && !r.Cancelada) {
        r.Fase = QStringLiteral("Foram geradas ") + QString::number(r.Geradas) + QStringLiteral(" notas de abastecimento");
        linhas.clear();
    }
    for (const TNotaPreparada &n : grupos)
        r.Notas << n.Linha;
    return r;
}
