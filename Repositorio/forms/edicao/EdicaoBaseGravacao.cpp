// The save and delete pipelines of the editing base.
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/edicao/EdicaoBase_p.h"

#include "database/GatilhosConhecidos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/TextoSQL.h"
#include "platform/db/Catalog.h"
#include "platform/db/Dataset.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "platform/ui/Presenter.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/db/WriteJournal.h"
#include "platform/db/tsql/Functions.h"

#include <QPushButton>
#include <algorithm>
#include <optional>

using namespace edicaobase;

namespace {

// Ends a log block however its scope is left.
class BlocoDeLog {
public:
    BlocoDeLog(const QString &nome, std::source_location onde = std::source_location::current()) : onde_(onde)
    {
        RegistrarAmbienteNoLog(QString(), false, false);
        IniciarBlocoLog(nome, onde);
    }
    ~BlocoDeLog()
    {
        try {
            FinalizarBlocoLog(onde_);
            RegistrarAmbienteNoLog(QString(), false, false);
        } catch (...) {
        }
    }

private:
    std::source_location onde_;
};

// The two transactions of a save or delete: begun general first, and ended company first.
class TransacaoDupla {
public:
    explicit TransacaoDupla(bool externa)
    {
        if (externa) {
            // A save told to use the caller's transaction never writes outside one.
            if (!ModuloDados || !ModuloDados->Empresa.inTransaction())
                throw EErro(QStringLiteral("A gravação deve ser feita dentro da transação aberta pela rotina "
                                           "(UsarTransacao), mas não há transação aberta"));
            return;
        }
        if (!ModuloDados)
            throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
        geral_.emplace(ModuloDados->Geral);
        empresa_.emplace(ModuloDados->Empresa);
    }
    // Leaving without commit (any exception) rolls back Empresa, then Geral.
    ~TransacaoDupla()
    {
        empresa_.reset();
        geral_.reset();
    }
    void Confirmar()
    {
        if (empresa_)
            empresa_->commit();
        if (geral_)
            geral_->commit();
    }

private:
    std::optional<db::TransactionGuard> geral_, empresa_;
};

// A detail kept as the save wrote it shows what is stored unless another writer reached its
// table or its rows show columns of other tables. An empty one shows no such column, and its
// table is read from its statement rather than from the catalogue.
// SQLite stores a value as it is sent; a server whose columns round or convert (PostgreSQL's
// numeric(p,s), its timestamps) may hold something else, so its rows are always read again.
bool GuardaComoEnviado(const db::Dataset &d)
{
    const db::Connection *c = d.connection();
    return c && c->dialect().name() == QLatin1String("SQLite");
}

bool MantidaComoGravada(db::Dataset &d, const db::WriteJournal &diario)
{
    if (!GuardaComoEnviado(d))
        return false;
    const bool vazia = d.isEmpty();
    QString tabela = vazia ? ExtrairTabelaDoSQL(d.sqlText()) : QString();
    if (tabela.isEmpty())
        tabela = d.writtenTable();
    if (tabela.isEmpty())
        return false;
    return (vazia || d.readsOnlyWrittenTable()) && !diario.writtenByOthers(tabela, &d);
}

// What the triggers of the tables a save wrote may have written besides: the tables their
// known bodies write, followed through those tables' own triggers, and whether any trigger
// met is not the program's (which may have written anything, the saved row included).
struct EfeitoDosGatilhos {
    bool desconhecido = false;
    QSet<QString> tabelas;   // folded names

    bool escreve(const QString &tabela) const { return desconhecido || tabelas.contains(db::tsql::fold(tabela)); }
};

EfeitoDosGatilhos EfeitoDosGatilhosDe(const QSet<QString> &escritas, const std::vector<db::Connection *> &conexoes)
{
    EfeitoDosGatilhos efeito;
    QSet<QString> vistas;
    QList<QString> pendentes(escritas.cbegin(), escritas.cend());
    while (!pendentes.isEmpty() && !efeito.desconhecido) {
        const QString tabela = pendentes.takeLast();
        if (vistas.contains(tabela))
            continue;
        vistas.insert(tabela);
        for (db::Connection *c : conexoes) {
            if (!c || !c->isConnected())
                continue;
            const auto info = c->catalog().table(tabela);
            if (!info || !info->triggers)
                continue;
            if (info->triggerNames.isEmpty()) {
                efeito.desconhecido = true;
                break;
            }
            for (const QString &gatilho : info->triggerNames) {
                const auto escrita = database::EscritaDoGatilhoConhecido(info->name, gatilho);
                if (!escrita) {
                    efeito.desconhecido = true;
                    break;
                }
                if (escrita->AlteraALinha)
                    efeito.tabelas.insert(db::tsql::fold(info->name));
                for (const QString &outra : escrita->Tabelas) {
                    efeito.tabelas.insert(db::tsql::fold(outra));
                    pendentes.push_back(db::tsql::fold(outra));
                }
            }
            if (efeito.desconhecido)
                break;
        }
    }
    return efeito;
}

QString MensagemDe(std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const EAbort &) {
        return QStringLiteral("abort");
    } catch (const std::exception &e) {
        return MensagemDaExcecao(e);
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

// A row another workstation changed or deleted since it was read reaches the operator as one
// message about the record, never as the internal data set's or table's name.
std::exception_ptr ComoConflito(std::exception_ptr erro, const TEdicaoBase &janela, bool exclusao)
{
    try {
        std::rethrow_exception(erro);
    } catch (const db::Error &e) {
        if (e.category() == db::ErrorCategory::Conflict) {
            QString mensagem = janela.MensagemDeConflito(exclusao);
            // the fields the other workstation changed, by the captions the operator knows
            QStringList campos;
            for (const QString &coluna : e.columns()) {
                const db::Field *f = janela.TabelaEdicao.findField(coluna);
                campos << (f && !f->displayLabel().trimmed().isEmpty() ? f->displayLabel().trimmed() : coluna);
            }
            if (!campos.isEmpty())
                mensagem += QStringLiteral(" Campos alterados pela outra estação: ") + campos.join(QStringLiteral(", ")) + u'.';
            return std::make_exception_ptr(EErro(mensagem));
        }
    } catch (...) {
    }
    return erro;
}

void MostrarErro(QObject *janela, std::exception_ptr erro, const QString &metodo, std::source_location onde)
{
    try {
        std::rethrow_exception(erro);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarException(janela, e, metodo, onde);
    } catch (...) {
        MostrarException(janela, EErro(QStringLiteral("Erro desconhecido")), metodo, onde);
    }
}

}

QString TEdicaoBase::MensagemDeConflito(bool exclusao) const
{
    const QString nome = NomeDoRegistro();
    const QString chave = ControleChave ? TextoDaChave().trimmed() : QString();
    QString qual = QStringLiteral("O ") + nome;
    if (!chave.isEmpty() && chave != u"0")
        qual += u' ' + chave;
    if (exclusao)
        return qual + QStringLiteral(" foi alterado por outra estação depois que você o abriu e não foi excluído; reabra o ")
               + nome + QStringLiteral(" para vê-lo como está.");
    return qual + QStringLiteral(" foi alterado por outra estação depois que você o abriu. Suas alterações não foram gravadas; reabra o ")
           + nome + QStringLiteral(" e digite-as de novo.");
}

// Both fields are looked up again at each save and after the reload that follows it: a reopen
// of the data set frees the fields a previous lookup pointed at.
void TEdicaoBase::LocalizarCampoDeNumeracao()
{
    CampoNumerado = nullptr;
    const QString tabela = ExtrairTabelaDoSQL(TabelaEdicao.sqlText());
    const TInfoTabelaDicionario *entrada = tabela.isEmpty() ? nullptr : ObterInfoTabela(tabela);
    if (!entrada)
        return;
    for (int i = 0; i < TabelaEdicao.fieldCount(); ++i) {
        db::Field &f = TabelaEdicao.field(i);
        if (const TInfoCampoDicionario *info = ObterInfoCampoDaTabela(f.fieldName(), entrada); info && info->Tipo == 'S') {
            CampoNumerado = &f;
            return;
        }
    }
}

void TEdicaoBase::LocalizarCampoChave()
{
    CampoChave = nullptr;
    if (ControleChave && ControleChave->ModoNumeracao == TModoNumeracao::mnAutoOpc)
        CampoChave = TabelaEdicao.findField(CampoDeBuscaDaChave(ControleChave));
}

void TEdicaoBase::ObterProximoNumero()
{
    if (!CampoChave)
        return;
    const int digitado = TextoComoInteiro(TextoDaChave());
    if (digitado > 0) {
        CampoChave->setValue(digitado);
        return;
    }
    if (stpBuscaNumeracao.procedureName().trimmed().isEmpty()) {
        NumerarPelaTabela();
        return;
    }
    stpBuscaNumeracao.prepare();
    {
        // the procedure writes its counter, which no detail shows: the save need not read
        // every detail back for it
        const db::WriteJournal::Pause semDiario;
        stpBuscaNumeracao.execProc();
    }
    const db::Param *numero = stpBuscaNumeracao.findParam(QStringLiteral("NUMERO"));
    if (!numero || numero->isNull())
        throw EErro(QStringLiteral("O procedimento de numeração não devolveu o número do registro"));
    CampoChave->setValue(numero->asInteger());
}

// Without a numbering procedure the table numbers the row: an identity fills the key at the
// insert; any other key takes the next number, read inside the save's transaction.
void TEdicaoBase::NumerarPelaTabela()
{
    const QString tabela = ExtrairTabelaDoSQL(TabelaEdicao.sqlText());
    db::Connection *conexao = TabelaEdicao.connection();
    if (tabela.isEmpty() || !conexao)
        throw EErro(QStringLiteral("Não foi possível numerar o registro: informe o campo %1").arg(CampoChave->displayLabel()));
    for (const db::ColumnInfo &coluna : conexao->catalog().columns(tabela)) {
        if (coluna.name.compare(CampoChave->fieldName(), Qt::CaseInsensitive) == 0 && coluna.identity) {
            CampoChave->clear();
            return;
        }
    }
    db::Dataset proximo(QStringLiteral("qryProximoNumero"));
    proximo.setConnection(conexao);
    proximo.setSql(QStringLiteral("select coalesce(max(%1), 0) + 1 from %2")
                       .arg(QuotarIdentificador(CampoChave->fieldName()), QuotarIdentificador(tabela)));
    proximo.open();
    CampoChave->setValue(proximo.field(0).asInteger());
}

void TEdicaoBase::CopiarChavesTag1(db::Dataset &detalhe, db::DataSource *fonte)
{
    db::Dataset *mestre = fonte ? fonte->dataset() : nullptr;
    if (!mestre)
        return;
    for (db::Param &p : detalhe.params()) {
        db::Field *doMestre = mestre->findField(p.name());
        db::Field *ligado = ObterCampoDoParametro(detalhe, p.name());
        if (!doMestre || !ligado)
            continue;
        if (doMestre->value() != ligado->value() || doMestre->isNull() != ligado->isNull()) {
            mestre->edit();
            doMestre->setValue(ligado->value());
        }
    }
}

void TEdicaoBase::PreencherLigacoesTag0(size_t indice, int numero)
{
    db::Dataset &detalhe = *Detalhes[indice];
    db::Dataset *mestre = FontesDosDetalhes[indice] ? FontesDosDetalhes[indice]->dataset() : nullptr;
    if (!mestre || (detalhe.state() != db::DatasetState::Insert && detalhe.isEmpty()))
        return;
    detalhe.post();
    struct Ligacao {
        db::Field *doMestre, *ligado;
    };
    std::vector<Ligacao> ligacoes;
    for (db::Param &p : detalhe.params())
        if (db::Field *doMestre = mestre->findField(p.name()))
            if (db::Field *ligado = ObterCampoDoParametro(detalhe, p.name()))
                ligacoes.push_back({doMestre, ligado});
    if (ligacoes.empty())
        return;
    // A detail of a detail takes the key of its own master's row, applied by now, whatever
    // row that master shows.
    std::vector<QVariant> valores;
    const bool doRegistro = mestre == &TabelaEdicao;
    db::Bookmark linha = 0;
    if (!doRegistro)
        for (const auto &[d, b] : linhasDosMestres_)
            if (d == &detalhe)
                linha = b;
    const db::Bookmark ondeEstava = doRegistro ? 0 : mestre->bookmark();
    const bool mover = linha != 0 && linha != ondeEstava && mestre->bookmarkValid(linha);
    if (mover)
        mestre->gotoBookmark(linha);
    for (const Ligacao &l : ligacoes) {
        QVariant valor = l.doMestre->value();
        if (doRegistro && l.doMestre == CampoNumerado && numero > 0)
            valor = numero;
        valores.push_back(valor);
    }
    if (mover && ondeEstava != 0 && mestre->bookmarkValid(ondeEstava))
        mestre->gotoBookmark(ondeEstava);
    // The key goes into each row without an edit where nothing of the row would see one: the
    // editor's own after-edit handler does nothing while it saves.
    const auto semEdicao = Interativo ? nullptr : detalheAlterado_;
    for (detalhe.first(); !detalhe.eof(); detalhe.next()) {
        if (ligacoes.size() == 1) {
            const Ligacao &l = ligacoes.front();
            const QVariant &valor = valores.front();
            if (l.ligado->value() == valor && l.ligado->isNull() == valor.isNull())
                continue;
            if (detalhe.writeWithoutEditing(*l.ligado, valor, semEdicao))
                continue;
        }
        for (size_t i = 0; i < ligacoes.size(); ++i) {
            const Ligacao &l = ligacoes[i];
            const QVariant &valor = valores[i];
            if (l.ligado->value() != valor || l.ligado->isNull() != valor.isNull()) {
                detalhe.edit();
                l.ligado->setValue(valor);
            }
        }
        detalhe.post();
    }
}

void TEdicaoBase::GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar)
{
    BlocoDeLog bloco(QStringLiteral("Gravação de registro: ") + objectName());
    mensagem.clear();
    gravou_ = false;
    const bool interativo = Interativo;
    bool desabilitou = false;
    try {
        LocalizarCampoDeNumeracao();
        LocalizarCampoChave();
        DispararEvento(EventoAoAplicar, false);
        // Text still in a control (a save from a key or the menu leaves the focus there)
        // reaches its field before the checks and the snapshot.
        if (EstaEditando(TabelaEdicao))
            dtsTabelaEdicao.notifyUpdateData();
        CancelarLinhasVaziasDosItens();
        // from here on the values set are the save's own work, not changes checked against
        // what was read (the operator's changes are)
        std::optional<db::OwnWrites> propria(std::in_place);
        AntesDeGravarRegistro();
        const bool novo = TabelaEdicao.state() == db::DatasetState::Insert;
        if (CampoNumerado)
            CampoNumerado->setRequired(false);
        int numero = 0;
        bool ok = false;
        Interativo = false;

        // What the operator typed, to put back on the screen if the save fails: every detail,
        // whatever its mark now, as the save's own work may switch one on or fill it.
        const auto copiaDoMestre = TabelaEdicao.snapshot();
        std::vector<CopiaDoDetalhe> copiasDosDetalhes;
        for (db::Dataset *d : Detalhes)
            copiasDosDetalhes.push_back({d->isActive() ? d->snapshot() : nullptr});
        // what the save writes, and which details held only rows it inserted
        db::WriteJournal diario;
        std::vector<bool> soNovas(Detalhes.size(), false);

        try {
            TransacaoDupla transacao(EmTransacaoExterna);
            DesligarDetalhes();
            DesabilitarControles();
            desabilitou = true;
            AoGravarRegistro();
            // the marks as they stand now, not as they were at initialisation; masters first
            const std::vector<size_t> ordem = DetalhesPaisAntesDosFilhos();
            auto gravado = [this](size_t i) {
                // a detail of a detail left out of the save is left out with it
                for (size_t n = 0; n <= Detalhes.size(); ++n) {
                    if (!DetalheGravado(*Detalhes[i]))
                        return false;
                    db::Dataset *mestre = DetalheMestre(i);
                    if (!mestre)
                        return true;
                    i = size_t(std::find(Detalhes.begin(), Detalhes.end(), mestre) - Detalhes.begin());
                }
                return false;
            };
            for (size_t i : ordem) {
                db::Dataset &d = *Detalhes[i];
                if (d.tag() != 1 || !gravado(i))
                    continue;
                AntesDeAtualizarDetalhe(d);
                d.post();
                soNovas[i] = d.holdsOnlyNewRows();
                d.applyUpdates();
                AposAtualizarDetalhe(d);
                CopiarChavesTag1(d, FontesDosDetalhes[i]);
            }
            if (novo && CampoChave)
                ObterProximoNumero();
            TabelaEdicao.post();
            if (novo && CampoChave) {
                numero = CampoChave->asInteger();
                if (numero <= 0)
                    numero = TabelaEdicao.lastIdentity().toInt();
            }
            if (novo && CampoNumerado) {
                numero = CampoNumerado->asInteger();
                // read right after the master's own insert, so triggers cannot change it
                if (numero <= 0)
                    numero = TabelaEdicao.lastIdentity().toInt();
            }
            for (size_t i : ordem) {
                db::Dataset &d = *Detalhes[i];
                if (d.tag() != 0 || !gravado(i))
                    continue;
                PreencherLigacoesTag0(i, numero);
                AntesDeAtualizarDetalhe(d);
                soNovas[i] = d.holdsOnlyNewRows();
                d.applyUpdates();
                AposAtualizarDetalhe(d);
            }
            AposGravarRegistro();
            transacao.Confirmar();
            ok = true;
        } catch (...) {
            // the transaction is already rolled back (unless the caller owns it)
            propria.reset();
            const std::exception_ptr erro = ComoConflito(std::current_exception(), *this, false);
            mensagem = MensagemDe(erro);
            if (mostrarErros)
                MostrarErro(this, erro, QStringLiteral("TEdicaoBase::GravarRegistro"), std::source_location::current());
            if (restaurar)
                RestaurarAposFalha(novo, copiaDoMestre, copiasDosDetalhes);
        }

        propria.reset();
        diario.stop();
        if (ok) {
            if (ReleituraAposGravar)
                RelerAposGravar(novo, numero, chave, diario, soNovas);
            else
                ReligarSemReler();
            if (chave)
                *chave = numero;
            AtualizarValoresBaseDaEntidade();
        }
        DevolverRegistroAoSolicitante(TabelaEdicao);
        HabilitarControles();
        desabilitou = false;
        if (ok && mostrarErros && isVisible()) {
            ReiniciarPosicaoDosControles(this);
            if (btnIncluir->isVisible())
                btnIncluir->setFocus();
            else if (QWidget *w = PrimeiroControle())
                w->setFocus();
        }
        Interativo = interativo;
        AtualizarControles();
        if (!ok)
            return;
        gravou_ = true;
        LocalizacaoDesatualizada = true;
        if (novo)
            AposIncluir();
        else
            AposAlterar();
        ExecutarAoMostrarRegistro();
    } catch (...) {
        const std::exception_ptr erro = std::current_exception();
        if (desabilitou)
            HabilitarControles();
        Interativo = interativo;
        const QString texto = MensagemDe(erro);
        if (texto != QLatin1String("abort")) {
            mensagem = texto;
            if (mostrarErros)
                MostrarErro(this, erro, QStringLiteral("TEdicaoBase::GravarRegistro"), std::source_location::current());
        }
    }
}

void TEdicaoBase::RelerAposGravar(bool novo, int numero, const int *chave, const db::WriteJournal &diario,
                                  const std::vector<bool> &soNovas)
{
    // A procedure or an unknown statement may have written anything; a trigger of the
    // program's own writes what its body is known to write, any other trigger anything.
    std::vector<db::Connection *> conexoes{TabelaEdicao.connection()};
    for (db::Dataset *d : Detalhes)
        if (std::find(conexoes.begin(), conexoes.end(), d->connection()) == conexoes.end())
            conexoes.push_back(d->connection());
    const EfeitoDosGatilhos efeito = diario.anything() ? EfeitoDosGatilhos{true, {}} : EfeitoDosGatilhosDe(diario.tables(), conexoes);
    const bool gatilhos = efeito.desconhecido;
    const auto escritaPorGatilho = [&efeito](db::Dataset &d) {
        QString tabela = d.writtenTable();
        if (tabela.isEmpty())
            tabela = ExtrairTabelaDoSQL(d.sqlText());
        return tabela.isEmpty() || efeito.escreve(tabela);
    };

    struct Religacao {
        size_t indice;
        bool manter;
    };
    std::vector<Religacao> religar;
    for (size_t i : DetalhesPaisAntesDosFilhos()) {
        db::Dataset &d = *Detalhes[i];
        if (std::find(desligados_.begin(), desligados_.end(), &d) == desligados_.end())
            continue;
        // A detail of a record that existed may hold fewer rows than the table: another
        // workstation may have added some since they were read.
        bool manter = novo && i < soNovas.size() && soNovas[i] && d.isActive() && !d.updatesPending();
        if (db::Dataset *mestre = DetalheMestre(i); manter && mestre) {
            // a detail of a detail keeps its rows with its master's, on the row they belong to
            bool mestreMantido = false;
            for (const Religacao &r : religar)
                if (Detalhes[r.indice] == mestre)
                    mestreMantido = r.manter;
            db::Bookmark linha = 0;
            for (const auto &[detalhe, b] : linhasDosMestres_)
                if (detalhe == &d)
                    linha = b;
            manter = mestreMantido && mestre->isActive() && (linha == 0 || mestre->bookmark() == linha);
        }
        religar.push_back({i, manter});
    }

    // Read before the record, so that its rules see the details as stored, and taken off
    // again: the record's own reading leaves the rows as they are. Rows kept stand as read,
    // and what the window derives from an opening (a text of its rows) is derived again.
    for (const Religacao &r : religar) {
        db::Dataset &d = *Detalhes[r.indice];
        if (!r.manter) {
            d.setMasterSource(FontesDosDetalhes[r.indice]);
        } else {
            d.setMasterSourceKeepingRows(FontesDosDetalhes[r.indice]);
            if (gatilhos || escritaPorGatilho(d) || !MantidaComoGravada(d, diario))
                d.refreshInPlace();
            d.afterOpen(d);
        }
        d.setMasterSource(nullptr);
    }
    {
        TValorTemporario recarregando(recarregandoAposGravar_, true, false);
        const bool numerado = novo && (CampoNumerado || CampoChave) && ControleChave && numero > 0;
        const int mostrar = chave && *chave >= 1 ? *chave : numero;
        // A new row holds what its insert stored and read back (the defaults, the identity):
        // unless a trigger or another writer may have changed it, or it shows columns of other
        // tables, it stands as its key would read it, and the record's handlers are told so.
        if (numerado && mostrar == numero && !gatilhos && TabelaEdicao.state() == db::DatasetState::Browse && !escritaPorGatilho(TabelaEdicao)
            && !TabelaEdicao.isEmpty() && GuardaComoEnviado(TabelaEdicao) && TabelaEdicao.readsOnlyWrittenTable()
            && !diario.writtenByOthers(TabelaEdicao.writtenTable(), &TabelaEdicao)) {
            if (db::Param *p = TabelaEdicao.findParam(QStringLiteral("CHAVE")))
                p->setValue(numero);
            TabelaEdicao.afterOpen(TabelaEdicao);
            ControleChave->MostrarRegistroCarregado(QString::number(numero));
        } else if (numerado) {
            DefinirTextoDaChave(QString::number(mostrar));
            BuscarRegistroDaChave();
        } else if (ControleChave) {
            BuscarRegistroDaChave();
        }
        LocalizarCampoDeNumeracao();
        LocalizarCampoChave();
    }
    // The record read again is the one saved, unless its key found none. Until here a failure
    // leaves the details to the next cancel, which links them again reading them.
    const bool mesmoRegistro = TabelaEdicao.state() == db::DatasetState::Browse && !TabelaEdicao.isEmpty();
    for (const Religacao &r : religar) {
        if (mesmoRegistro)
            Detalhes[r.indice]->setMasterSourceKeepingRows(FontesDosDetalhes[r.indice]);
        else
            Detalhes[r.indice]->setMasterSource(FontesDosDetalhes[r.indice]);
    }
    desligados_.clear();
    linhasDosMestres_.clear();
}

void TEdicaoBase::ReligarSemReler()
{
    for (size_t i : DetalhesPaisAntesDosFilhos())
        if (std::find(desligados_.begin(), desligados_.end(), Detalhes[i]) != desligados_.end())
            Detalhes[i]->setMasterSourceKeepingRows(FontesDosDetalhes[i]);
    desligados_.clear();
    linhasDosMestres_.clear();
    LocalizarCampoDeNumeracao();
    LocalizarCampoChave();
}

void TEdicaoBase::CancelarLinhasVaziasDosItens()
{
    if (!LibCamposAgregados)
        return;
    // A save that does not leave the grid (a key, the menu) would post the empty new line,
    // which the customisation refuses and with it the whole save.
    for (ui::DatasetGrid *grade : findChildren<ui::DatasetGrid *>()) {
        if (!EhGradeDeItens(*grade) || grade->dataset()->state() != db::DatasetState::Insert)
            continue;
        if (auto *edicao = qobject_cast<TGradeEdicao *>(grade))
            edicao->FecharEditor();
        CancelarInclusaoVazia(*grade->dataset());
    }
}

void TEdicaoBase::RestaurarAposFalha(bool novo, const std::shared_ptr<db::Dataset::Snapshot> &mestre,
                                     const std::vector<CopiaDoDetalhe> &detalhes)
{
    DesabilitarAgregados();
    try {
        // the typed values come back without asking or firing the cancel handlers
        const auto antes = TabelaEdicao.beforeCancel.handler();
        const auto depois = TabelaEdicao.afterCancel.handler();
        TabelaEdicao.beforeCancel.clear();
        TabelaEdicao.afterCancel.clear();
        try {
            TabelaEdicao.cancel();
            if (!TabelaEdicao.isActive())
                TabelaEdicao.open();
            TabelaEdicao.restore(*mestre);
        } catch (...) {
            TabelaEdicao.beforeCancel.set(antes);
            TabelaEdicao.afterCancel.set(depois);
            throw;
        }
        TabelaEdicao.beforeCancel.set(antes);
        TabelaEdicao.afterCancel.set(depois);
        if (novo && TabelaEdicao.state() != db::DatasetState::Insert)
            TabelaEdicao.append();
        // masters before their details: a detail still on its master would follow its row
        for (size_t i : DetalhesPaisAntesDosFilhos()) {
            if (i >= detalhes.size())
                continue;
            db::Dataset &d = *Detalhes[i];
            if (!detalhes[i].linhas) {
                // opened by the save's own work: closed again, as the screen had it
                if (d.isActive()) {
                    d.cancel();
                    d.close();
                }
                continue;
            }
            d.cancel();
            if (!d.isActive())
                d.open();
            d.restore(*detalhes[i].linhas);
        }
    } catch (const std::exception &e) {
        MostrarException(this, e, QStringLiteral("TEdicaoBase::GravarRegistro"));
    }
    ReabilitarAgregados(true);
    if (!CompiladorPascal)
        TabelaEdicao.afterOpen(TabelaEdicao);
    AposFalhaAoGravar();
}

void TEdicaoBase::ExcluirLinhasDoDetalhe(db::Dataset &d)
{
    AntesDeExcluirDetalhe(d);
    d.cancel();
    while (!d.isEmpty()) {
        d.first();
        d.remove();
    }
    d.applyUpdates();
    AposExcluirDetalhe(d);
}

void TEdicaoBase::btnExcluirClick(QObject *sender)
{
    if (Interativo && !PerguntarSimNao(QStringLiteral("Você confirma a exclusão deste registro ?")))
        return;
    TAmpulheta ampulheta;
    DispararEvento(EventoAoExcluir, false);
    BlocoDeLog bloco(QStringLiteral("Exclusão de registro: ") + objectName());
    const bool interativo = Interativo;
    Interativo = false;
    bool ok = false;
    const int posicao = TabelaEdicao.recNo();
    try {
        TransacaoDupla transacao(EmTransacaoExterna);
        DesabilitarControles();
        AntesDeExcluirRegistro();
        // details of details before their masters
        const std::vector<size_t> ordem = DetalhesPaisAntesDosFilhos();
        for (auto i = ordem.rbegin(); i != ordem.rend(); ++i)
            if (Detalhes[*i]->tag() == 0 && DetalheGravado(*Detalhes[*i]))
                ExcluirLinhasDoDetalhe(*Detalhes[*i]);
        TabelaEdicao.remove();
        for (auto i = ordem.rbegin(); i != ordem.rend(); ++i)
            if (Detalhes[*i]->tag() == 1 && DetalheGravado(*Detalhes[*i]))
                ExcluirLinhasDoDetalhe(*Detalhes[*i]);
        AposExcluirRegistro();
        transacao.Confirmar();
        ok = true;
    } catch (...) {
        MostrarErro(this, ComoConflito(std::current_exception(), *this, true), QStringLiteral("TEdicaoBase::btnExcluirClick"),
                    std::source_location::current());
        try {
            const auto antes = TabelaEdicao.beforeCancel.handler();
            const auto depois = TabelaEdicao.afterCancel.handler();
            TabelaEdicao.beforeCancel.clear();
            TabelaEdicao.afterCancel.clear();
            try {
                TabelaEdicao.cancel();
                TabelaEdicao.close();
                TabelaEdicao.open();
                if (posicao > 0 && posicao <= TabelaEdicao.recordCount())
                    TabelaEdicao.setRecNo(posicao);
            } catch (...) {
                TabelaEdicao.beforeCancel.set(antes);
                TabelaEdicao.afterCancel.set(depois);
                throw;
            }
            TabelaEdicao.beforeCancel.set(antes);
            TabelaEdicao.afterCancel.set(depois);
            for (db::Dataset *d : Detalhes) {
                if (!DetalheGravado(*d))
                    continue;
                d->close();
                d->open();
            }
            AposFalhaAoGravar();
        } catch (const std::exception &e) {
            MostrarException(this, e, QStringLiteral("TEdicaoBase::btnExcluirClick"));
        }
    }
    HabilitarControles();
    if (ok && sender)
        AbrirNovoregistro();
    Interativo = interativo;
    if (!ok)
        throw EAbort();
    LocalizacaoDesatualizada = true;
    AposExcluir();
    ExecutarAoMostrarRegistro();
}
