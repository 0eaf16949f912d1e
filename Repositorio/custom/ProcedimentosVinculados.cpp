// The procedures users bind to an entity's fields: calculations on a field change, validations
// before a row is saved, propagations after. SQL ones run as procedures of the provider, Pascal
// ones on a script host of their own.
#include "Repositorio/custom/InfoTab.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ObjTabela.h"
#include "Repositorio/custom/ParametrosDeConsulta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/db/Procedures.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

const QString ProcVincSQL = QStringLiteral("SQL");
const QString ProcVincPascal = QStringLiteral("Pascal");
const QString ProcVincCalculo = QStringLiteral("Cálculo");
const QString ProcVincValidacao = QStringLiteral("Validação");

bool ProcVincIgual(const QString &a, const QString &b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

bool ProcVincTexto(db::FieldType t)
{
    return t == db::FieldType::String || t == db::FieldType::WideString || t == db::FieldType::Memo ||
           t == db::FieldType::WideMemo;
}

// Whether the field already holds what a procedure gives back, by the field's own type: the
// provider hands numbers and dates back in its own forms.
bool ProcVincMesmoValor(const db::Field &campo, const QVariant &valor)
{
    if (campo.isNull() || valor.isNull())
        return campo.isNull() && valor.isNull();
    switch (campo.dataType()) {
    case db::FieldType::String:
    case db::FieldType::WideString:
    case db::FieldType::Memo:
    case db::FieldType::WideMemo:
        return campo.asString() == valor.toString();
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::Word:
    case db::FieldType::LargeInt:
    case db::FieldType::AutoInc:
        return campo.value().toLongLong() == valor.toLongLong();
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::BCD: {
        const double a = campo.value().toDouble(), b = valor.toDouble();
        return std::abs(a - b) <= 1e-9 * std::max(1.0, std::max(std::abs(a), std::abs(b)));
    }
    case db::FieldType::Date:
    case db::FieldType::Time:
    case db::FieldType::DateTime:
    case db::FieldType::TimeStamp:
        return campo.value().toDateTime() == valor.toDateTime();
    case db::FieldType::Boolean:
        return campo.value().toBool() == valor.toBool();
    default:
        return campo.value() == valor;
    }
}

void ProcVincEditar(db::Dataset &dados)
{
    if (!dados.isEditing())
        dados.edit();
}

// LevantarErro with the method line telling which procedure of which entity failed.
[[noreturn]] void ProcVincLevantar(const QString &mensagem, const QString &metodo,
                                   std::source_location onde = std::source_location::current())
{
    const QString crlf = QStringLiteral("\r\n");
    const QString detalhe = crlf + crlf + QStringLiteral("Arquivo: ") + ArquivoDoLocal(onde) + crlf +
                            QStringLiteral("Método: ") + metodo + crlf + QStringLiteral("Linha: ") +
                            QString::number(onde.line()) + crlf + QStringLiteral("Revisão: ") +
                            QString::number(ObterRevisaoDoDicionario());
    throw EErro((mensagem.isEmpty() ? QString::fromUtf8(MensagemResultadoInvalido) : mensagem) + detalhe, onde);
}

}

struct TObjTabela::TProcedimentosVinculados {
    // A field of the entity passed to an SQL procedure: "@" + its parameter name, "@@" for a
    // field the procedure gives back.
    struct TCampo {
        QString campo;
        QString parametro;
        db::Dataset *dados = nullptr;
    };
    struct TNo {
        QString nome, linguagem, tipo;
        int idPrgAgr = 0;
        // SQL: the procedure, the key column and dataset of its table, its fields, and the
        // size of each text parameter.
        std::unique_ptr<db::Dataset> procedimento;
        QString campoChave;
        db::Dataset *dadosDaTabela = nullptr;
        std::vector<TCampo> campos;
        QHash<QString, int> tamanhos;
        // Pascal: the host with the routine loaded, a child of the entity so that the routine
        // reaches the entity through its owner; whether it runs now.
        std::unique_ptr<TCompiladorPascal> compilador;
        bool emExecucao = false;
    };
    std::vector<std::unique_ptr<TNo>> nos;

    TNo *Procurar(const QString &nome, const QString &linguagem) const
    {
        for (const auto &no : nos)
            if (ProcVincIgual(no->nome, nome) && no->linguagem == linguagem)
                return no.get();
        return nullptr;
    }
};

void TObjTabela::LiberarProcedimentosVinculados(TProcedimentosVinculados *vinculados) { delete vinculados; }

void TObjTabela::AtualizarProcedimentosVinculados()
{
    if (!vinculados_)
        vinculados_.reset(new TProcedimentosVinculados);
    using TNo = TProcedimentosVinculados::TNo;
    db::Dataset &q = qryPrgAgrComPars;
    q.close();
    q.open();
    QStringList vistos;
    TNo *atual = nullptr;
    QString ultimo;
    for (q.first(); !q.eof(); q.next()) {
        const QString nome = q.fieldByName(QStringLiteral("Nome")).asString().trimmed();
        const QString linguagem = q.fieldByName(QStringLiteral("Linguagem")).asString().trimmed();
        if (nome != ultimo || !atual) {
            ultimo = nome;
            vistos << nome;
            atual = vinculados_->Procurar(nome, linguagem);
            const int id = q.fieldByName(QStringLiteral("idPrgAgr")).asInteger();
            const QString tipo = q.fieldByName(QStringLiteral("TipoPrg")).asString().trimmed();
            const QString tabela = q.fieldByName(QStringLiteral("Tabela")).asString().trimmed();
            if (linguagem == ProcVincPascal) {
                if (!atual) {
                    auto no = std::make_unique<TNo>();
                    no->nome = nome;
                    no->linguagem = linguagem;
                    no->compilador = std::make_unique<TCompiladorPascal>(this);
                    // The routine reaches the entity's tables by their datasets' names.
                    no->compilador->AcrescentarDataSet(*mestre_);
                    for (db::Dataset *d : DataSetsDeItens())
                        no->compilador->AcrescentarDataSet(*d);
                    atual = no.get();
                    vinculados_->nos.push_back(std::move(no));
                }
                atual->tipo = tipo;
                atual->idPrgAgr = id;
                // A routine edited meanwhile is read again; one that runs now keeps what it runs.
                if (!atual->emExecucao)
                    atual->compilador->CarregarPrograma(id);
            } else {
                // Users' SQL routines are not created in this database: only a procedure of that
                // name that the program provides can run.
                if (!db::findProcedure(nome))
                    throw EErro(QStringLiteral("O procedimento '%1' da entidade '%2' é escrito em SQL e este banco de dados "
                                               "não pode executá-lo; a entidade não pode ser editada sem ele")
                                    .arg(nome, tabela_));
                if (!atual) {
                    auto no = std::make_unique<TNo>();
                    no->nome = nome;
                    no->linguagem = linguagem;
                    no->procedimento = std::make_unique<db::Dataset>(nome);
                    no->procedimento->setOwner(this);
                    no->procedimento->setConnection(&ModuloDados->Empresa);
                    no->procedimento->setProcedureName(nome);
                    no->campoChave = TLibCamposAgregados::ObterCampoChave(tabela);
                    // The entity's own dataset of the table: on a record window the engine
                    // describes its tables again only after the procedures are read.
                    no->dadosDaTabela = ObterDataSetDaTabela(tabela);
                    if (!no->dadosDaTabela)
                        if (TInfoTab *info = ObterInfoTab(tabela))
                            no->dadosDaTabela = &info->DataSet();
                    if (!no->dadosDaTabela)
                        LevantarErro();
                    atual = no.get();
                    vinculados_->nos.push_back(std::move(no));
                }
                atual->tipo = tipo;
                atual->idPrgAgr = id;
                atual->campos.clear();
                atual->tamanhos.clear();
                // The provider keeps no parameter list of its procedures: the parameters are
                // those of the calling contract and of the bound fields.
                db::Params &params = atual->procedimento->params();
                params.clear();
                if (tipo == ProcVincCalculo || tipo == ProcVincValidacao) {
                    params.add(db::Param(QStringLiteral("@id"), db::FieldType::Integer));
                    params.add(db::Param(QStringLiteral("@@msg"), db::FieldType::String, db::ParamDirection::InputOutput));
                    params.add(db::Param(QStringLiteral("@@tipoMsg"), db::FieldType::String, db::ParamDirection::InputOutput));
                    atual->tamanhos.insert(QStringLiteral("@@msg"), 1000);
                    atual->tamanhos.insert(QStringLiteral("@@tipoMsg"), 1);
                }
                if (tipo == ProcVincCalculo) {
                    params.add(db::Param(QStringLiteral("@campo"), db::FieldType::String));
                    atual->tamanhos.insert(QStringLiteral("@campo"), 62);
                }
                atual->procedimento->prepare();
            }
        }
        if (linguagem != ProcVincSQL || q.fieldByName(QStringLiteral("idPrgAgrPar")).isNull())
            continue;
        const QString tabelaPar = q.fieldByName(QStringLiteral("TabelaPar")).asString().trimmed();
        const QString campo = q.fieldByName(QStringLiteral("Campo")).asString().trimmed();
        const bool saida = q.fieldByName(QStringLiteral("TipoPar")).asString().trimmed() == u"Saída";
        db::Dataset *dados = ObterDataSetDaTabela(tabelaPar);
        TInfoTab *info = ObterInfoTab(tabelaPar);
        if (!dados && info)
            dados = &info->DataSet();
        if (!dados)
            LevantarErro();
        // The column must be one the entity knows: described by the engine, or of the dataset
        // (checked again at each run while the dataset is still closed).
        const bool doDataSet = !dados->isActive() || dados->findField(campo);
        if (info ? !info->ObterInfoCmp(CriarIdentificadorValido(nullptr, campo)) && !doDataSet : !doDataSet)
            LevantarErro();
        TProcedimentosVinculados::TCampo ligado;
        ligado.campo = campo;
        ligado.dados = dados;
        ligado.parametro = (saida ? QStringLiteral("@@") : QStringLiteral("@")) + ObterNomeDeParametroDeConsulta(tabelaPar, campo);
        if (!atual->procedimento->findParam(ligado.parametro)) {
            const db::Field *f = dados->isActive() ? dados->findField(campo) : nullptr;
            atual->procedimento->params().add(db::Param(ligado.parametro, f ? f->dataType() : db::FieldType::Unknown,
                                                        saida ? db::ParamDirection::InputOutput : db::ParamDirection::Input));
            if (f && ProcVincTexto(f->dataType()) && f->size() > 0)
                atual->tamanhos.insert(ligado.parametro, f->size());
        }
        atual->campos.push_back(ligado);
    }
    // What left the query goes with its dataset or host, unless it runs now.
    auto &nos = vinculados_->nos;
    for (auto it = nos.begin(); it != nos.end();) {
        const bool ficou = std::any_of(vistos.cbegin(), vistos.cend(), [&](const QString &n) { return ProcVincIgual(n, (*it)->nome); });
        if (!ficou && !(*it)->emExecucao)
            it = nos.erase(it);
        else
            ++it;
    }
}

void TObjTabela::ExecutarProcedimentos(const QString &tipo, db::Field *campo, const QString &tabela)
{
    if (campo && campo->kind() == db::FieldKind::Lookup)
        return;
    if (motor_ && motor_->EmModoDeDepuracao() && profundidadeDoDisparo_ == 0)
        AtualizarProcedimentosVinculados();
    db::Dataset &q = qryPrgAgrComPars;
    if (!q.isActive() || q.isEmpty() || !vinculados_)
        return;
    QString tabelaDoCampo;
    if (campo) {
        tabelaDoCampo = tabela;
        if (tabelaDoCampo.isEmpty())
            if (TInfoTab *info = ObterInfoTabDoDataSet(campo->dataset()))
                tabelaDoCampo = info->NomeDaTabela();
    }

    struct TProfundidade {
        int &n;
        explicit TProfundidade(int &p) : n(p) { ++n; }
        ~TProfundidade() { --n; }
    } profundidade(profundidadeDoDisparo_);

    // Taken at their first qualifying row: SQL before Pascal, each by its creation.
    QList<QPair<QString, QString>> tomados;
    for (q.first(); !q.eof(); q.next()) {
        if (q.fieldByName(QStringLiteral("TipoPrg")).asString().trimmed() != tipo)
            continue;
        const bool qualifica =
            campo ? ProcVincIgual(q.fieldByName(QStringLiteral("TabelaPar")).asString(), tabelaDoCampo) &&
                        ProcVincIgual(q.fieldByName(QStringLiteral("Campo")).asString(), campo->fieldName())
                  : !tabela.isEmpty() && ProcVincIgual(q.fieldByName(QStringLiteral("Tabela")).asString(), tabela);
        if (!qualifica)
            continue;
        const QString nome = q.fieldByName(QStringLiteral("Nome")).asString().trimmed();
        const bool jaTomado = std::any_of(tomados.cbegin(), tomados.cend(), [&](const auto &t) { return ProcVincIgual(t.first, nome); });
        if (!jaTomado)
            tomados << qMakePair(nome, q.fieldByName(QStringLiteral("Linguagem")).asString().trimmed());
    }
    if (tomados.isEmpty())
        return;
    const QString parametroDoCampo = campo ? ObterNomeDeParametroDeConsulta(tabelaDoCampo, campo->fieldName()) : QString();
    for (const auto &[nome, linguagem] : tomados) {
        if (linguagem == ProcVincSQL)
            ExecutarProcedimentoSQL(nome, tipo, parametroDoCampo);
        else
            ExecutarProcedimentoPascal(nome);
    }
}

void TObjTabela::ExecutarProcedimentoSQL(const QString &nome, const QString &tipo, const QString &parametroDoCampo)
{
    TProcedimentosVinculados::TNo *no = vinculados_ ? vinculados_->Procurar(nome, ProcVincSQL) : nullptr;
    if (!no || !no->procedimento || !no->dadosDaTabela)
        LevantarErro();
    db::Dataset &proc = *no->procedimento;
    auto cortado = [no](const QString &parametro, const QString &texto) {
        const int tamanho = no->tamanhos.value(parametro, 0);
        return tamanho > 0 ? texto.left(tamanho) : texto;
    };
    if (tipo == ProcVincCalculo)
        if (db::Param *p = proc.findParam(QStringLiteral("@campo")))
            p->setValue(cortado(QStringLiteral("@campo"), parametroDoCampo));
    const bool comRegistro = tipo == ProcVincCalculo || tipo == ProcVincValidacao;
    if (comRegistro) {
        for (const char *saida : {"@@msg", "@@tipoMsg"})
            if (db::Param *p = proc.findParam(QString::fromLatin1(saida)))
                p->clear();
        const db::Field *chave = no->dadosDaTabela->isActive() ? no->dadosDaTabela->findField(no->campoChave) : nullptr;
        const int id = chave ? chave->asInteger() : 0;
        if (db::Param *p = proc.findParam(QStringLiteral("@id"))) {
            if (id > 0)
                p->setValue(id);
            else
                p->clear();
        }
    }
    for (const TProcedimentosVinculados::TCampo &ligado : no->campos) {
        db::Param *p = proc.findParam(ligado.parametro);
        const db::Field *f = ligado.dados->isActive() ? ligado.dados->findField(ligado.campo) : nullptr;
        if (!p || !f)
            LevantarErro();
        if (f->isNull())
            p->clear();
        else if (ProcVincTexto(f->dataType()))
            p->setValue(cortado(ligado.parametro, f->asString()));
        else
            p->setValue(f->value());
    }
    proc.execProc();
    if (comRegistro) {
        const db::Param *tipoMsg = proc.findParam(QStringLiteral("@@tipoMsg"));
        const QString qual = tipoMsg ? tipoMsg->asString().trimmed() : QString();
        if (qual == u"E" || qual == u"A") {
            const db::Param *msg = proc.findParam(QStringLiteral("@@msg"));
            QString texto = msg ? msg->asString() : QString();
            if (qual == u"E") {
                texto += QStringLiteral("\r\n\r\nProcedimento: ") + nome;
                if (!parametroDoCampo.isEmpty())
                    texto += QStringLiteral("\r\nCampo: ") + parametroDoCampo;
                LevantarErro(texto);
            }
            MensagemAdvertencia(texto);
        }
    }
    // What the procedure gives back goes into its fields; a value the field already holds
    // leaves it untouched, and so fires nothing further.
    for (const TProcedimentosVinculados::TCampo &ligado : no->campos) {
        if (!ligado.parametro.startsWith(QStringLiteral("@@")))
            continue;
        const db::Param *p = proc.findParam(ligado.parametro);
        if (!p || (p->direction() != db::ParamDirection::Output && p->direction() != db::ParamDirection::InputOutput))
            continue;
        db::Field *f = ligado.dados->findField(ligado.campo);
        if (!f || ProcVincMesmoValor(*f, p->value()))
            continue;
        ProcVincEditar(*ligado.dados);
        if (p->isNull())
            f->clear();
        else
            f->setValue(p->value());
    }
}

void TObjTabela::ExecutarProcedimentoPascal(const QString &nome)
{
    TProcedimentosVinculados::TNo *no = vinculados_ ? vinculados_->Procurar(nome, ProcVincPascal) : nullptr;
    if (!no || !no->compilador)
        LevantarErro();
    if (no->emExecucao)
        LevantarErro(QStringLiteral("Procedimento '%1' já está em execução e está sendo acionado novamente. Provavelmente um "
                                    "procedimento da entidade '%2' altera um campo que ativa outro procedimento que altera um "
                                    "campo que ativa novamente este primeiro procedimento")
                         .arg(nome, tabela_));
    struct TEmExecucao {
        bool &marca;
        explicit TEmExecucao(bool &m) : marca(m) { marca = true; }
        ~TEmExecucao() { marca = false; }
    } emExecucao(no->emExecucao);
    try {
        no->compilador->ExecutarProgramaPrincipal();
    } catch (const EAbort &) {
        // A routine that aborts refuses in silence.
        throw;
    } catch (const std::exception &e) {
        const QString metodo = QStringLiteral("TObjTabela::ExecutarProcedimentoPascal\r\nProcedimento: '%1' em pascal da entidade '%2'");
        ProcVincLevantar(MensagemDaExcecao(e), metodo.arg(nome, tabela_));
    }
}

TCompiladorPascal *TObjTabela::ObterCompiladorDoProcedimento(int idPrgAgr) const
{
    if (vinculados_)
        for (const auto &no : vinculados_->nos)
            if (no->compilador && no->idPrgAgr == idPrgAgr)
                return no->compilador.get();
    return nullptr;
}
