// The fields a window's panels show and the redesigns of its panels: what the field-display
// editor may offer, the "Campo editado" and "Redesenho de painel" rows it stores, the objects
// a routine puts on a panel, and the removal of what the engine built before it builds again.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/FontesDaJanela.h"
#include "Repositorio/custom/InfoTab.h"
#include "Repositorio/custom/ModificacoesDaTela.h"
#include "Repositorio/custom/ObjetosAgregados.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/janela/DesenharPainel.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Components.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Properties.h"
#include "platform/ui/Tag.h"

#include <algorithm>

namespace {

// Written to the Nome column by GravarCamposEditados. The queries on FormAgr repeat the same text
// as a literal, so the two must change together or saved rows are no longer found.
const QString ExibNomeCampoEditado = QStringLiteral("Campo editado");
// The mark in an object name that tells the engine's controls from the window's own. Removal
// before a rebuild rests on it: a control made without the mark would stay on the panel and be
// joined by a second one.
const QString ExibMarcaDoMotor = QStringLiteral("edDe");

bool ExibMesmoNome(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool ExibFeitoPeloMotor(const QObject *o) { return o && o->objectName().contains(ExibMarcaDoMotor, Qt::CaseInsensitive); }

// The controls the grids under `raiz` edit their columns with (the third item of each entry).
QStringList ExibEditoresDasGrades(const QList<QWidget *> &grades)
{
    QStringList nomes;
    // Widgets that are not grids are skipped, so a caller may pass a mixed list of children.
    // Entries are split at semicolons: one whose third part is "cbCidade" adds that name, and one
    // with nothing there adds nothing.
    for (QWidget *w : grades)
        if (auto *grade = qobject_cast<ui::DatasetGrid *>(w))
            for (const QString &entrada : grade->controlType())
                if (const QString nome = entrada.section(u';', 2, 2).trimmed(); !nome.isEmpty())
                    nomes << nome;
    return nomes;
}

}

// Gives the name under which a panel's rows are stored, for reading and writing alike. A null
// panel gives an empty name.
QString TLibCamposAgregados::NomeDoPainelGravado(QWidget *painel) const
{
    if (!painel)
        return {};
    return painel == janela_ ? ObterNomeBase(painel->objectName()) : painel->objectName();
}

// Each call runs the query anew, so callers that test many controls should fetch the list once, as
// MontarListaDeCamposParaExibicao does. Without a routine or a database the list is empty.
QStringList TLibCamposAgregados::PaineisCriadosPelaRotina()
{
    QStringList paineis;
    const int rotina = NumeroDaRotina();
    if (rotina < 1 || !ModuloDados)
        return paineis;
    db::Dataset linhas(QStringLiteral("qryFormAgrDaRotina"));
    linhas.setLockType(db::LockType::ReadOnly);
    linhas.setConnection(&ModuloDados->EmpresaAdm);
    // The pattern only narrows the rows: it also matches text that merely contains the words. The
    // parsed NovoPainel value below decides, and an empty one is dropped.
    linhas.setSql(QStringLiteral("select Parametros from FormAgr where fkPrgAgr=:fkPrgAgr and Parametros like '%NovoPainel=%'"));
    linhas.paramByName(QStringLiteral("fkPrgAgr")).setValue(rotina);
    linhas.open();
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const TListaDeParametros pares(LerCommaText(linhas.field(0).asString()));
        if (const QString nome = pares.Valor(QStringLiteral("NovoPainel")).trimmed(); !nome.isEmpty())
            paineis << nome;
    }
    return paineis;
}

bool TLibCamposAgregados::EhControleAgregado(QWidget *controle)
{
    if (!controle)
        return false;
    // The name is tested first because it costs no query; only unmarked controls need the list of
    // panels.
    if (ExibFeitoPeloMotor(controle))
        return true;
    // The panel's whole name: "SemNome" is not the panel "SemNome_1" created.
    return PaineisCriadosPelaRotina().contains(controle->objectName(), Qt::CaseInsensitive);
}

// The first entry for the field decides: true if its editor bears the engine's mark, false if the
// editor is the window's own. A column without an entry, or a grid without a dataset, gives false.
bool TLibCamposAgregados::GradeTemEditorAgregado(const ui::DatasetGrid &grade, const QString &campo)
{
    if (!grade.dataset())
        return false;
    for (const QString &entrada : grade.controlType())
        if (ExibMesmoNome(entrada.section(u';', 0, 0).trimmed(), campo))
            return entrada.section(u';', 2, 2).contains(ExibMarcaDoMotor, Qt::CaseInsensitive);
    return false;
}

// Reports which field a control shows and where it stands. Only a true result makes the outputs
// usable: on false, campo may already have been changed while the others are untouched. Even on
// true, pai can be null.
bool TLibCamposAgregados::ObterCampoDoControle(QWidget *controle, QString &tabela, QString &campo, QWidget *&pai,
                                               int &ordem, QString &dataSet)
{
    db::Dataset *dados = ObterDataSetDoControle(controle, campo);
    if (!dados || campo.isEmpty())
        return false;
    tabela = ExtrairTabelaDoSQL(dados->sqlText()).trimmed();
    pai = ui::parentControl(controle);
    ordem = ui::tabOrder(controle);
    dataSet = dados->name();
    return true;
}

// Works by elimination. It first collects the fields that could be offered, then walks the
// window's controls: a field shown by a control of the customisation stays and is marked with its
// place, while one the window itself shows is taken out. What remains without a mark is free to be
// placed.
void TLibCamposAgregados::MontarListaDeCamposParaExibicao(TListaDeCamposParaExibicao &lista)
{
    lista.clear();
    if (!janela_)
        return;
    const bool autoEdicao = ui::isVclClass(janela_, QStringLiteral("TAutoEdicao"));
    const bool telaDeEdicao = edicao_ || autoEdicao;

    // Keys are compared without regard to case. They read table.field in record windows and
    // dataset.field in the others, and the searches further down build the same two forms.
    auto achar = [&lista](const QString &chave) {
        return std::find_if(lista.begin(), lista.end(), [&](const TCampoParaExibicao &c) { return ExibMesmoNome(c.chave, chave); });
    };
    // Record windows add the lines; the others keep one of each.
    auto marcar = [telaDeEdicao](TCampoParaExibicao &c, const QString &pai, int ordem) {
        if (telaDeEdicao) {
            c.definicao << QStringLiteral("Parent=") + pai << QStringLiteral("TabOrder=") + QString::number(ordem);
            return;
        }
        TListaDeParametros linhas(c.definicao);
        linhas.AssinalarValor(QStringLiteral("Parent"), pai);
        linhas.AssinalarValor(QStringLiteral("TabOrder"), QString::number(ordem));
        c.definicao = linhas.Linhas();
    };

    if (telaDeEdicao) {
        for (db::DataSource *fonte : FontesDaJanela(janela_)) {
            db::Dataset &dados = *fonte->dataset();
            if (dados.lockType() == db::LockType::ReadOnly)
                continue;
            QString tabela = ExtrairTabelaDoSQL(dados.sqlText()).trimmed();
            if (tabela.isEmpty())
                continue;
            // Apart from TAutoEdicao, a record window contributes only datasets that are open and
            // whose table passes the test for aggregated fields; the empty name asks about the
            // table as a whole.
            if (!autoEdicao && (!dados.isActive() || !EhCampoAgregado(tabela, QString())))
                continue;
            TInfoTab *info = ObterInfoTabDoDataSet(dados);
            for (int i = 0; i < dados.fieldCount(); ++i) {
                db::Field &campo = dados.field(i);
                if (campo.kind() != db::FieldKind::Data)
                    continue;
                // A copy goes into the test, so the call cannot alter tabela, from which the key
                // is built below.
                QString daTabela = tabela;
                if (!autoEdicao && !EhCampoAgregado(daTabela, campo.fieldName()))
                    continue;
                // Key fields and foreign keys are not offered for display.
                if (EhCampoChave(tabela, campo.fieldName(), &campo) || eChaveEstrangeira(campo, dados))
                    continue;
                // A field that the table information does not describe is left out, since there is
                // nothing to judge it by.
                TInfoCmp *cmp = info ? info->ObterInfoCmpDoCampo(campo) : nullptr;
                if (!cmp || !CampoPodeSerEditado(*cmp, edicao_ != nullptr))
                    continue;
                const QString chave = tabela + u'.' + campo.fieldName();
                // Two sources on the same table yield the same keys; the field is listed once,
                // from the first of them.
                if (achar(chave) != lista.end())
                    continue;
                TCampoParaExibicao item;
                item.chave = chave;
                MontarDefinicaoDoCampo(tabela, campo.fieldName(), &item.definicao);
                lista.push_back(std::move(item));
            }
        }
    } else {
        // Outside record windows the candidates are the aggregated objects of type TField, each
        // under its own name and with its current parameters as definition.
        for (int i = 0; i < ObjetosAgregados->Quantidade(); ++i) {
            const TObjetoAgregado &objeto = *ObjetosAgregados->Objeto(i);
            if (objeto.ObterTipo() != u"TField" || achar(objeto.Nome()) != lista.end())
                continue;
            lista.push_back({objeto.Nome(), objeto.Parametros().Linhas(), {}});
        }
    }
    if (lista.empty())
        return;

    // Read once for the whole walk. Calling EhControleAgregado for each control would repeat the
    // query every time.
    const QStringList criados = PaineisCriadosPelaRotina();
    auto feitoPelaCustomizacao = [&criados](const QWidget *c) {
        return ExibFeitoPeloMotor(c) || criados.contains(c->objectName(), Qt::CaseInsensitive);
    };
    // Grids are kept apart because one grid shows many fields, each judged by its column, while
    // another control stands for a single field.
    QList<QWidget *> controles, grades;
    for (QObject *o : ui::components(janela_))
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            (qobject_cast<ui::DatasetGrid *>(w) ? grades : controles) << w;
    // A grid's hidden column editors stand for the grid, which is looked at below.
    const QStringList editoresDeGrade = ExibEditoresDasGrades(grades);

    for (QWidget *controle : controles) {
        // Without this test a column editor would be judged like a control on a panel, and its
        // field would be marked with the editor's parent and tab order instead of the grid and the
        // column position.
        if (qobject_cast<ui::DatasetGrid *>(ui::parentControl(controle)) ||
            editoresDeGrade.contains(controle->objectName(), Qt::CaseInsensitive))
            continue;
        QString tabela, campo, dataSet;
        QWidget *pai = nullptr;
        int ordem = 0;
        if (!ObterCampoDoControle(controle, tabela, campo, pai, ordem, dataSet))
            continue;
        // Must match how the candidates were keyed above. For field Nome of table CLIENTES in a
        // record window it is "CLIENTES.Nome"; elsewhere the dataset's name comes first and the
        // field name is turned into a valid identifier.
        const QString chave = telaDeEdicao ? tabela + u'.' + campo : dataSet + u'.' + CriarIdentificadorValido(nullptr, campo);
        auto it = achar(chave);
        if (it == lista.end())
            continue;
        // The window's own control wins in either order: if it comes first, the later engine
        // control finds no entry, and if it comes second, it erases the entry already marked.
        if (feitoPelaCustomizacao(controle))
            marcar(*it, pai ? pai->objectName() : QString(), ordem);
        else
            lista.erase(it);
    }

    for (QWidget *w : grades) {
        auto *grade = static_cast<ui::DatasetGrid *>(w);
        db::Dataset *dados = grade->dataset();
        if (!dados)
            continue;
        // A grid belongs to the customisation by its name, by being a panel the routine created,
        // or by the tag the engine gives its grids.
        const bool daCustomizacao = feitoPelaCustomizacao(grade) || ui::tag(grade) == TagDeGridDoMotor;
        const QString prefixo = telaDeEdicao ? ExtrairTabelaDoSQL(dados->sqlText()).trimmed() : dados->name();
        const QStringList colunas = grade->selected();
        for (int i = 0; i < colunas.size(); ++i) {
            // A column entry holds parts separated by tabs, and the field name is the first.
            const QString campo = colunas[i].section(u'\t', 0, 0).trimmed();
            auto it = achar(prefixo + u'.' + (telaDeEdicao ? campo : CriarIdentificadorValido(nullptr, campo)));
            if (it == lista.end())
                continue;
            // In a grid of the window's own, a column still counts as placed by the customisation
            // when its editor bears the engine's mark. Otherwise the field leaves the list. Marked
            // fields get the grid's name and the column index, counted from 0, as their order.
            if (!daCustomizacao && !GradeTemEditorAgregado(*grade, campo))
                lista.erase(it);
            else
                marcar(*it, grade->objectName(), i);
        }
    }
}

// Returns the stored parameter lines of one field on one panel, or an empty list when there is no
// row. The query stays open between calls, so asking for ten fields of the same panel in turn
// reads the database once.
QStringList TLibCamposAgregados::ObterParametrosDoCampoEditado(const QString &tabela, const QString &campo, QWidget *painel)
{
    const int rotina = NumeroDaRotina();
    if (!painel || rotina < 1 || !ModuloDados)
        return {};
    const QString nome = NomeDoPainelGravado(painel);
    if (!qryCamposEditadosNoPainel_) {
        qryCamposEditadosNoPainel_ = std::make_unique<db::Dataset>(QStringLiteral("qryCamposEditadosNoPainel"));
        qryCamposEditadosNoPainel_->setLockType(db::LockType::ReadOnly);
        qryCamposEditadosNoPainel_->setSql(
            QStringList{QStringLiteral("select Parametros from FormAgr"),
                        QStringLiteral("where fkPrgAgr=:fkPrgAgr and Painel=:Painel and Nome='Campo editado'"),
                        QStringLiteral("order by Ordem, idFormAgr")});
    }
    db::Dataset &q = *qryCamposEditadosNoPainel_;
    // The open result serves only the routine and panel it was read for; a change of either closes
    // it and reads again.
    if (!q.isActive() || rotinaDosCamposEditados_ != rotina || painelDosCamposEditados_ != nome) {
        q.close();
        q.setConnection(&ModuloDados->Empresa);
        q.paramByName(QStringLiteral("fkPrgAgr")).setValue(rotina);
        q.paramByName(QStringLiteral("Painel")).setValue(nome);
        q.open();
        rotinaDosCamposEditados_ = rotina;
        painelDosCamposEditados_ = nome;
    }
    // Starts from the first row each time, because the previous call may have stopped in the
    // middle.
    for (q.first(); !q.eof(); q.next()) {
        const QStringList linhas = LerCommaText(q.field(0).asString());
        const TListaDeParametros pares(linhas);
        // Table and field must match the stored text exactly, letter case included.
        if (pares.Valor(QStringLiteral("Tabela")) == tabela && pares.Valor(QStringLiteral("Campo")) == campo)
            return linhas;
    }
    return {};
}

// Replaces a panel's rows with the given list, reusing old rows before adding or removing any: 3
// old and 5 new fields mean 3 edits and 2 appends, 5 old and 2 new mean 2 edits and 3 removals.
// The fields in memory change only after the commit, so a failed save does not touch them.
void TLibCamposAgregados::GravarCamposEditados(const TListaDeCamposParaExibicao &lista, QWidget *painel)
{
    const int rotina = NumeroDaRotina();
    if (!painel || !ModuloDados)
        return;
    // A missing panel or database ends quietly above, but a window without a routine raises an
    // error, because the rows would have no routine number to be stored under.
    if (rotina < 1)
        LevantarErro(QStringLiteral("Esta tela não tem rotina de customização"));
    const QString nome = NomeDoPainelGravado(painel);
    // A field's placement on the panel, kept so that the fields in memory can be updated after the
    // commit.
    struct TColocacao {
        QString tabela, campo;
        int ordem = 0;
        QString parametros;
    };
    std::vector<TColocacao> antigas, novas;

    // All rows or none: a failure keeps the panel's rows, and the window, as they were.
    db::Connection &empresa = ModuloDados->Empresa;
    db::TransactionGuard transacao(empresa);
    db::Dataset linhas(QStringLiteral("qryCamposEditadosNoPainel"));
    linhas.setConnection(&empresa);
    linhas.setSql(QStringList{QStringLiteral("select * from FormAgr"),
                              QStringLiteral("where fkPrgAgr=:fkPrgAgr and Painel=:Painel and Nome='Campo editado'"),
                              QStringLiteral("order by Ordem, idFormAgr")});
    linhas.paramByName(QStringLiteral("fkPrgAgr")).setValue(rotina);
    linhas.paramByName(QStringLiteral("Painel")).setValue(nome);
    linhas.open();
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const TListaDeParametros pares(LerCommaText(linhas.fieldByName(QStringLiteral("Parametros")).asString()));
        // Old placements need only table and field, since they serve to take the field off the
        // panel. Their number also tells how many rows can be reused.
        antigas.push_back({pares.Valor(QStringLiteral("Tabela")), pares.Valor(QStringLiteral("Campo")), -1, QString()});
    }
    try {
        linhas.first();
        int ordem = 10;
        for (const TCampoParaExibicao &item : lista) {
            // The key is split at its first dot: "CLIENTES.Nome" gives table CLIENTES and field
            // Nome. A key without a dot is taken whole as the table, with an empty field.
            const qsizetype ponto = item.chave.indexOf(u'.');
            const QString tabela = ponto < 0 ? item.chave : item.chave.left(ponto);
            const QString campo = ponto < 0 ? QString() : item.chave.mid(ponto + 1);
            TListaDeParametros exibicao(item.formAgr);
            exibicao.AssinalarValor(QStringLiteral("Tabela"), tabela);
            exibicao.AssinalarValor(QStringLiteral("Campo"), campo);
            // Table and field open the text and come from the key. The loop skips those two names
            // among the item's own parameters, so a stale value there cannot be stored a second
            // time.
            QStringList parametros{QStringLiteral("Tabela=") + tabela, QStringLiteral("Campo=") + campo};
            for (int i = 0; i < exibicao.Quantidade(); ++i)
                if (!ExibMesmoNome(exibicao.Nome(i), QStringLiteral("Tabela")) && !ExibMesmoNome(exibicao.Nome(i), QStringLiteral("Campo")))
                    parametros << exibicao.Linha(i);
            const QString texto = MontarCommaText(parametros);
            // After an append the cursor stands on the new row: the count tells what is left.
            const bool reusada = novas.size() < antigas.size();
            if (reusada)
                linhas.edit();
            else
                linhas.append();
            linhas.fieldByName(QStringLiteral("fkPrgAgr")).setValue(rotina);
            linhas.fieldByName(QStringLiteral("Painel")).setValue(nome);
            linhas.fieldByName(QStringLiteral("Nome")).setValue(ExibNomeCampoEditado);
            // Orders run 10, 20, 30 in the sequence of the list, whatever orders the old rows had.
            linhas.fieldByName(QStringLiteral("Ordem")).setValue(ordem);
            linhas.fieldByName(QStringLiteral("Parametros")).setValue(texto);
            linhas.post();
            novas.push_back({tabela, campo, ordem, texto});
            ordem += 10;
            // Only a reused row is followed by another old one. After the last reuse this step
            // reaches the first surplus row, where the removal below begins, or the end.
            if (reusada)
                linhas.next();
        }
        // The cursor stands on the first old row not reused.
        for (std::size_t sobra = antigas.size() > novas.size() ? antigas.size() - novas.size() : 0; sobra > 0; --sobra)
            linhas.remove();
    } catch (...) {
        // A row left half edited is dropped before the error goes on to the caller. The rethrow
        // skips the commit and the updates in memory.
        if (linhas.isEditing())
            linhas.cancel();
        throw;
    }
    transacao.commit();
    // The query kept open by ObterParametrosDoCampoEditado still holds the old rows; dropping it
    // makes the next call read the new ones.
    qryCamposEditadosNoPainel_.reset();

    // All old placements go before any new one is made. A field that moves from order 10 to 30 is
    // in both lists, and in the reverse sequence it would end up without a panel.
    for (const TColocacao &c : antigas)
        AtribuirCampoEditado(c.tabela, c.campo, -1, QString(), nome);
    for (const TColocacao &c : novas)
        AtribuirCampoEditado(c.tabela, c.campo, c.ordem, c.parametros, nome);
}

// Stores the redesign under the routine and the same panel name that the field rows use. As there,
// a window without a routine raises an error.
void TLibCamposAgregados::GravarRedesenhoDoPainel(const QString &texto, QWidget *painel)
{
    const int rotina = NumeroDaRotina();
    if (!painel || !ModuloDados)
        return;
    if (rotina < 1)
        LevantarErro(QStringLiteral("Esta tela não tem rotina de customização"));
    GravarRedesenho(ModuloDados->Empresa, rotina, NomeDoPainelGravado(painel), texto);
}

// The redesign comes second so that it works on the controls just made; the first step deletes the
// earlier ones. Where the window keeps no list of editable fields, the controls come from the
// aggregated objects.
void TLibCamposAgregados::ReconstruirPainel(QWidget *painel)
{
    if (!painel)
        return;
    AcrescentarComponentesNoPainel2(painel, !camposEditaveis_);
    AplicarRedesenhoDoPainel(painel);
}

// Accepts a dataset, a field, an aggregated object or a plain name, tested in that order. A value
// that holds no object is read as a name, and an object of another kind changes nothing.
void TLibCamposAgregados::AgregarObjetoParaExibicao(QWidget *painel, const QVariant &objeto, const QStringList &parametros)
{
    const TObjetoDoParametro o = TObjetoDoParametro::DoVariant(objeto);
    // Builds dataset.field, the form in which objects of type TField are looked up by name.
    auto nomeDoCampo = [](const db::Field &campo) {
        return campo.dataset().name() + u'.' + CriarIdentificadorValido(nullptr, campo.fieldName());
    };
    if (db::Dataset *dados = o.DataSet()) {
        // The fields are added one at a time, and each goes after the one before: on an empty
        // panel, three fields that have objects get orders 10, 20 and 30.
        for (int i = 0; i < dados->fieldCount(); ++i)
            AgregarObjetoAoPainel(painel, nomeDoCampo(dados->field(i)), parametros);
    } else if (db::Field *campo = o.Campo()) {
        AgregarObjetoAoPainel(painel, nomeDoCampo(*campo), parametros);
    } else if (auto *agregado = qobject_cast<TObjetoAgregado *>(o.QObjeto())) {
        AgregarObjetoAoPainel(painel, agregado->Nome(), parametros);
    } else if (o.Vazio()) {
        AgregarObjetoAoPainel(painel, objeto.toString(), parametros);
    }
}

// Puts an aggregated object at the end of a panel by setting its parameters; no control is made
// until the panel is displayed. A null panel or an unknown name changes nothing.
void TLibCamposAgregados::AgregarObjetoAoPainel(QWidget *painel, const QString &nome, const QStringList &parametros)
{
    TObjetoAgregado *alvo = painel ? ObjetosAgregados->ObterObjetoAgregado(nome) : nullptr;
    if (!alvo)
        return;
    const QString nomeDoPainel = NomeDoPainelGravado(painel);
    // The highest order among the other objects of the panel decides: with 10, 20 and one that is
    // not a number, the new order is 30. The object itself is left out, so adding the only object
    // of a panel again gives 10, not 20.
    int maior = 0;
    for (int i = 0; i < ObjetosAgregados->Quantidade(); ++i) {
        const TObjetoAgregado *outro = ObjetosAgregados->Objeto(i);
        if (outro == alvo || !ExibMesmoNome(outro->ObterParametro(QStringLiteral("Painel")), nomeDoPainel))
            continue;
        bool ok = false;
        const int ordem = outro->ObterParametro(QStringLiteral("Ordem")).trimmed().toInt(&ok);
        if (ok)
            maior = std::max(maior, ordem);
    }
    if (!parametros.isEmpty())
        CopiarMatrizDeParametros(TListaDeParametros(parametros), alvo->Parametros());
    // Panel and order are written after the caller's parameters are copied in, so values for them
    // in that list do not prevail.
    alvo->Parametros().AssinalarValor(QStringLiteral("Painel"), nomeDoPainel);
    alvo->Parametros().AssinalarValor(QStringLiteral("Ordem"), QString::number(maior + 10));
}

void TLibCamposAgregados::ExibirObjetos(QWidget *painel)
{
    if (!painel)
        return;
    AcrescentarComponentesNoPainel2(painel, true);
    // The tab order is set after the controls exist, since the step before replaces them.
    TModificacoesDaTela::ReordenarTabulacao(painel);
    // Saved column widths apply only to grids tagged by the engine. Memoria is loaded on first
    // need and reused while it is not empty.
    if (auto *grade = qobject_cast<ui::DatasetGrid *>(painel); grade && ui::tag(grade) == TagDeGridDoMotor) {
        if (Memoria.isEmpty() && ModuloDados)
            ModuloDados->LerOpcoes(IdentificadorDasDimensoes(), Memoria);
        AplicarLargurasDasColunas(*grade, Memoria);
    }
}

// Undoes an earlier build. On a panel it deletes the marked controls; on a grid it removes the
// columns whose editors it deletes. AcrescentarComponentesNoPainel2 calls it first, so it must
// also cope with a container where nothing was built yet.
void TLibCamposAgregados::RemoverControlesAgregados(QWidget *conteiner)
{
    if (!conteiner)
        return;
    auto *grade = qobject_cast<ui::DatasetGrid *>(conteiner);
    if (!grade) {
        const QList<QWidget *> filhos = ui::controls(conteiner);
        // The hidden column editors of a grid on the container belong to the grid.
        const QStringList daGrade = ExibEditoresDasGrades(filhos);
        for (QWidget *filho : filhos)
            if (ExibFeitoPeloMotor(filho) && !daGrade.contains(filho->objectName(), Qt::CaseInsensitive))
                delete filho;
        // Measured after the deletions, so the tag keeps the height taken up by what remains.
        ui::setTag(conteiner, TModificacoesDaTela(*this).ObterAlturaOcupada(conteiner));
        return;
    }
    db::Dataset *dados = grade->dataset();
    if (!dados)
        return;
    // Taken before the grid is changed and compared at the end, so the dataset is left open or
    // closed as it was found.
    const bool aberto = dados->isActive();
    // In a TAutoEdicao window, or when formBase_ is set, editors go whether marked or not and the
    // column selection is emptied. Elsewhere only marked editors go and the grid keeps its other
    // columns.
    const bool todas = (janela_ && ui::isVclClass(janela_, QStringLiteral("TAutoEdicao"))) || formBase_;
    QObject *dono = janela_ ? static_cast<QObject *>(janela_.data()) : grade->window();
    QStringList tipos = grade->controlType();
    bool mudou = false;
    // The index advances only when an entry stays. Removing entry 2 brings the former entry 3 to
    // its place, and a step forward would skip it.
    for (int i = 0; i < tipos.size();) {
        const QString entrada = tipos[i];
        QObject *controle = todas || entrada.contains(ExibMarcaDoMotor, Qt::CaseInsensitive)
                                ? ui::findComponent(dono, entrada.section(u';', 2, 2).trimmed())
                                : nullptr;
        // An entry that names no control, or one that cannot be found, stays as it is, column
        // included.
        if (!controle || entrada.section(u';', 2, 2).trimmed().isEmpty()) {
            ++i;
            continue;
        }
        // The column is taken out of the grid before its editor is deleted.
        RemoverCampoSelecionadoGrade(*grade, entrada.section(u';', 0, 0).trimmed());
        delete controle;
        tipos.removeAt(i);
        mudou = true;
    }
    // The loop works on a copy of the entries; the grid receives the shortened list once, and only
    // if something was removed.
    if (mudou)
        grade->setControlType(tipos);
    if (todas && !grade->selected().isEmpty()) {
        grade->setSelected({});
        mudou = true;
    }
    // Applied once for both kinds of change, and not at all when the grid was left as it was.
    if (mudou)
        grade->applySelected();
    if (dados->isActive() != aberto)
        dados->setActive(aberto);
}
