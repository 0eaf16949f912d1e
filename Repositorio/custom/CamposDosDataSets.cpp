// Which fields the datasets of a customised window carry: the field objects of aggregated and
// dictionary fields, the keys of entities and their item tables, and the window's data
// sources by table or dataset.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/AutoEdicao.h"
#include "Repositorio/custom/FontesDaJanela.h"
#include "Repositorio/custom/ObjTabela.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/script/DonoDeDataSets.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/FieldLink.h"

#include <memory>
#include <vector>

namespace {

// Holds what LerTabAgr found. When there is no database module, the name is blank or no row
// matches, achada stays false, numero stays 0 and the texts stay empty, so callers that want a
// single text can return it without testing achada.
struct TLinhaDeTabAgr {
    bool achada = false;
    int numero = 0;
    QString chave, itemDe, itemChave, itemModo;
};

// The entity's TabAgr row, by exact name.
TLinhaDeTabAgr LerTabAgr(const QString &tabela)
{
    TLinhaDeTabAgr linha;
    if (!ModuloDados || tabela.trimmed().isEmpty())
        return linha;
    db::Dataset q(QStringLiteral("qryTabAgr"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setSql(QStringLiteral("select NUMERO, CHAVE, ITEM_DE, ITEM_CHAVE, ITEM_MODO from TabAgr where NOME = :nome"));
    q.paramByName(QStringLiteral("nome")).setValue(tabela.trimmed());
    q.open();
    if (q.eof())
        return linha;
    // Null columns and blank ones both come out as an empty string, so the callers have one case
    // to test.
    auto texto = [&q](const char *coluna) {
        const db::Field &f = q.fieldByName(QString::fromLatin1(coluna));
        return f.isNull() ? QString() : f.asString().trimmed();
    };
    linha.achada = true;
    linha.numero = q.fieldByName(QStringLiteral("NUMERO")).asInteger();
    linha.chave = texto("CHAVE");
    linha.itemDe = texto("ITEM_DE");
    linha.itemChave = texto("ITEM_CHAVE");
    linha.itemModo = texto("ITEM_MODO");
    return linha;
}

// An item mode counts unless it is blank or "Não" in any letter case: "1-n" counts, " não " does
// not.
bool ModoDeItem(const QString &item) { return !item.trimmed().isEmpty() && item.trimmed().compare(u"Não", Qt::CaseInsensitive) != 0; }

}

// The letter is trimmed and upper-cased first. An N field depends on its decimals: 0 gives
// Integer, 2 gives Float. On an unknown letter the result is false and tipoDoCampo keeps the value
// the caller had in it.
bool TLibCamposAgregados::TipoDoCampoAgregado(const QString &tipo, int decimais, db::FieldType &tipoDoCampo)
{
    const QString letra = tipo.trimmed().toUpper();
    if (letra == u"S" || letra == u"I" || (letra == u"N" && decimais == 0))
        tipoDoCampo = db::FieldType::Integer;
    else if (letra == u"N")
        tipoDoCampo = db::FieldType::Float;
    else if (letra == u"D")
        tipoDoCampo = db::FieldType::DateTime;
    else if (letra == u"M" || letra == u"T")
        tipoDoCampo = db::FieldType::Memo;
    else if (letra == u"B")
        tipoDoCampo = db::FieldType::Blob;
    else if (letra == u"C")
        tipoDoCampo = db::FieldType::String;
    else
        return false;
    return true;
}

bool TLibCamposAgregados::TipoDoCampoDoDicionario(char letra, int tamanho, int decimais, db::FieldType &tipoDoCampo)
{
    switch (letra) {
    case 'N':
        // Nine digits stay below 2,147,483,647, the largest signed 32-bit value, while ten can
        // pass it. So N with size 9 and no decimals is Integer, and size 10, or size 5 with 2
        // decimals, is Float.
        tipoDoCampo = tamanho <= 9 && decimais == 0 ? db::FieldType::Integer : db::FieldType::Float;
        return true;
    case 'S':
        tipoDoCampo = db::FieldType::Integer;
        return true;
    case 'I':
    case 'F':
        tipoDoCampo = db::FieldType::Float;
        return true;
    case 'R':
        return false;
    default:
        // Here tipoDoCampo is written even when the answer is false: it then holds Unknown.
        tipoDoCampo = ObterTipoCampo(letra, tamanho, decimais);
        return tipoDoCampo != db::FieldType::Unknown;
    }
}

// The first S field of the dictionary wins wherever it stands; failing that, the table's first
// field counts only if it is marked as key. TabAgr answers for tables the dictionary does not know
// and also for known ones where neither rule gives a field.
QString TLibCamposAgregados::ObterCampoChave(const QString &tabela)
{
    if (const TInfoTabelaDicionario *info = ObterInfoTabela(tabela.trimmed())) {
        const std::vector<TInfoCampoDicionario *> campos = CamposDaTabela(info);
        for (const TInfoCampoDicionario *campo : campos)
            if (campo->Tipo == 'S')
                return campo->Nome;
        if (!campos.empty() && campos.front()->Chave)
            return campos.front()->Nome;
    }
    return LerTabAgr(tabela).chave;
}

// The returned field and modo come from the same source: the first dictionary field with an item
// mode or, without one, the TabAgr row. For a table that is nobody's item according to both, the
// two texts come back empty.
QString TLibCamposAgregados::ObterChaveDeItem(const QString &tabela, QString &modo)
{
    modo.clear();
    if (const TInfoTabelaDicionario *info = ObterInfoTabela(tabela.trimmed()))
        for (const TInfoCampoDicionario *campo : CamposDaTabela(info))
            if (ModoDeItem(campo->Item)) {
                modo = campo->Item.trimmed();
                return campo->Nome;
            }
    const TLinhaDeTabAgr linha = LerTabAgr(tabela);
    modo = linha.itemModo;
    return linha.itemChave;
}

// A table the dictionary knows is answered from the dictionary alone, with an empty string when no
// field has an item mode; TabAgr is read just for the other tables. The loop runs to the end, so
// the last item field decides.
QString TLibCamposAgregados::ObterTabelaMestre(const QString &tabela)
{
    if (const TInfoTabelaDicionario *info = ObterInfoTabela(tabela.trimmed())) {
        QString mestre;
        for (const TInfoCampoDicionario *campo : CamposDaTabela(info))
            if (ModoDeItem(campo->Item))
                mestre = campo->TabelaRelacionada;
        return mestre;
    }
    return LerTabAgr(tabela).itemDe;
}

// The sign tells where the table is known: a row with NUMERO 12 gives 12 when only TabAgr has the
// table and -12 when the dictionary has it too. Without a row the result is 0.
int TLibCamposAgregados::ObterNumeroDaTabela(const QString &tabela)
{
    const TLinhaDeTabAgr linha = LerTabAgr(tabela);
    if (!linha.achada)
        return 0;
    return ObterInfoTabela(tabela.trimmed()) ? -linha.numero : linha.numero;
}

// The order of the result matters, because ObterDataSource takes the first match: the window's
// main source comes first, then its details or items, then what grids and field links use. The
// pointers are borrowed, and janela must not be null.
std::vector<db::DataSource *> FontesDaJanela(QWidget *janela)
{
    std::vector<db::DataSource *> fontes;
    auto acrescentar = [&fontes](db::DataSource *fonte) {
        // Sources without a dataset are left out, which lets callers use dataset() without a test.
        // A source met again, for instance through a grid on the main table, keeps its first
        // place.
        if (fonte && fonte->dataset() && std::find(fontes.begin(), fontes.end(), fonte) == fontes.end())
            fontes.push_back(fonte);
    };
    if (auto *edicao = qobject_cast<TEdicaoBase *>(janela)) {
        acrescentar(&edicao->dtsTabelaEdicao);
        for (db::DataSource *fonte : edicao->FontesDosDetalhes)
            acrescentar(fonte);
    }
    if (auto *tela = qobject_cast<TAutoEdicao *>(janela)) {
        acrescentar(&tela->dtsTabela);
        for (auto &fonte : tela->FontesDosItens)
            acrescentar(fonte.get());
    }
    for (QObject *o : janela->findChildren<QObject *>()) {
        if (auto *grade = qobject_cast<ui::DatasetGrid *>(o))
            acrescentar(grade->dataSource());
        else if (auto *ligacao = qobject_cast<ui::FieldLink *>(o))
            acrescentar(ligacao->dataSource());
    }
    return fontes;
}

// Searches by dataset name or by the table read from the SQL, ignoring case. Only the search by
// name goes on to datasets that no source of the window serves; the search by table ends with
// null.
db::DataSource *TLibCamposAgregados::ObterDataSource(const QString &nome, bool peloNomeDoDataSet)
{
    if (!janela_ || nome.trimmed().isEmpty())
        return nullptr;
    for (db::DataSource *fonte : FontesDaJanela(janela_)) {
        db::Dataset *dados = fonte->dataset();
        if (dados->commandKind() != db::CommandKind::Text && dados->commandKind() != db::CommandKind::Table)
            continue;
        const QString deles = peloNomeDoDataSet ? dados->name() : ExtrairTabelaDoSQL(dados->sqlText());
        if (deles.compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
            return fonte;
    }
    if (!peloNomeDoDataSet)
        return nullptr;
    // An edit window supplies its own datasets; another window supplies them only if it implements
    // TDonoDeDataSets.
    QList<db::Dataset *> daJanela;
    if (edicao_)
        for (db::Dataset *d : edicao_->DataSetsDaJanela())
            daJanela << d;
    else if (auto *dono = dynamic_cast<TDonoDeDataSets *>(janela_.data()))
        daJanela = dono->DataSetsDoScript();
    for (db::Dataset *dados : daJanela)
        if (dados && dados->name().compare(nome.trimmed(), Qt::CaseInsensitive) == 0) {
            // The engine owns the source made here. Since the vector holds pointers, the address
            // handed out stays good when the vector grows.
            fontesCriadas_.push_back(std::make_unique<db::DataSource>(dados));
            return fontesCriadas_.back().get();
        }
    return nullptr;
}

// Compares addresses, not names: a different dataset with the same name does not belong to the
// window.
bool TLibCamposAgregados::PertenceAJanelaDeEdicao(const db::Dataset &dados) const
{
    if (!edicao_)
        return false;
    if (&dados == &edicao_->TabelaEdicao)
        return true;
    const std::vector<db::Dataset *> &daJanela = edicao_->DataSetsDaJanela();
    return std::find(daJanela.begin(), daJanela.end(), &dados) != daJanela.end();
}

void TLibCamposAgregados::VincularObjTabela(TObjTabela *entidade)
{
    // The tables are cleared while objTabela_ still refers to the former entity, before the new
    // one takes its place.
    LimparTabelas();
    objTabela_ = entidade;
    // The hooks run the bound procedures of the entity the engine keeps, and none without one.
    if (entidade)
        ExecutarProcedimentosDaEntidade = [this](const QString &tipo, db::Field *campo, const QString &tabela) {
            // objTabela_ is read when the hook runs, not when it is set, so the hook follows a
            // later binding and does nothing once the pointer is empty.
            if (objTabela_)
                objTabela_->ExecutarProcedimentos(tipo, campo, tabela);
        };
    else
        ExecutarProcedimentosDaEntidade = nullptr;
}

void TLibCamposAgregados::AtualizarValoresBaseDaEntidade()
{
    if (objTabela_)
        objTabela_->AtualizarValoresBase();
}

TObjTabela *TLibCamposAgregados::ObjTabela() const { return objTabela_.data(); }
