/*
 * Builds the window that edits one row of OPERADOR, with a tab per subject, controls bound to the
 * row by column name and three detail grids keyed on the operator's number. The four password
 * boxes are not bound: typing marks a box in senhaDigitada_, AntesDeGravarRegistro checks the
 * marked ones and gathers them in senhasAGravar_, and AposGravarRegistro writes them under the
 * saved row's number. AposIncluir and AposAlterar then empty the boxes and bring the database
 * login into line with the row. A deletion passes the name through nomeExcluido_ so that
 * AposExcluir can revoke the access of an operator whose row is gone.
 */
#include "mainwindow/servicos/EdicaoOperador.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/Autorizacao.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/os/SystemUser.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Presenter.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The password columns, in the order their rules run, with the flag that guards each.
struct ColunaDeSenha {
    // Column of OPERADOR that receives the password; it also serves as the key in senhasAGravar_.
    const char *coluna;
    const char *direito;  // null: stored whenever typed
};
// Entry i belongs to box i of the array in AntesDeGravarRegistro, so the two orders must stay the
// same or a password lands in another column. A new password needs an entry here, its box at the
// same position there, a higher limit in that loop, and a place in LimparSenhas.
constexpr ColunaDeSenha kSenhas[] = {
    {"SenhaCtbAntesFec", "LctoCtbAntesFec"},
    {"SenhaAutorizarRequisicoes", "PodeAutorizarRequisicoes"},
    {"SenhaProducaoArmar", nullptr},
    {"SenhaAutorizarAcrescimosAcimaDoPermitido", "PodeAutorizarAcrescimosAcimaDoPermitido"},
};
// Used twice: as the limit on typing in the boxes and as the cut made before storing. It agrees
// with the varchar(100) given to SenhaAutorizarRequisicoes below.
constexpr int kTamanhoDaSenha = 100;

// A company parameter flag; a parameter the database doesn't have yet reads as off.
bool ParametroLigado(const QString &nome)
{
    // With no company parameters open, a flag reads as off, and ConfigurarPaginas then hides the
    // controls that depend on it.
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return false;
    const db::Field *campo = ModuloDados->ParametrosEmpresa.findField(nome);
    // Blanks around the value and its case don't matter: " s " counts as on, while "N" or "1"
    // counts as off.
    return campo && campo->asString().trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

// With the domain EMPRESA, the name ana becomes EMPRESA\ana; with no domain it stays ana. In the
// second case the domain login and the server's own login have the same name.
QString NomeDoLogin(const QString &nome)
{
    const QString dominio = ObterDominioUsuario();
    return dominio.isEmpty() ? nome : dominio + u'\\' + nome;
}

// Off Windows a login of the system stands for a user this computer has; any other operator
// gets a login of the server's own, without a failed grant to explain first.
bool UsuarioDoSistemaExiste(const QString &nome)
{
#ifdef Q_OS_WIN
    Q_UNUSED(nome);
    // On Windows the account isn't looked up: answering true makes GerenciarLogin go on to the
    // grant, whose own result decides.
    return true;
#else
    return os::systemUserExists(nome);
#endif
}

// The wording follows what has been tried by then. For a system user a grant was attempted and
// failed, so the question says so first; for anyone else nothing was attempted and it is a plain
// offer to create the user.
QString PerguntaDeNovoUsuario(const QString &nome, bool usuarioDoSistema)
{
#ifdef Q_OS_WIN
    Q_UNUSED(nome);
    Q_UNUSED(usuarioDoSistema);
    return QStringLiteral("Não foi possível usar a autenticação do Windows para permitir acesso ao banco de dados. "
                          "Criar um novo usuário ?");
#else
    if (usuarioDoSistema)
        return QStringLiteral("Não foi possível usar o usuário '%1' do sistema para permitir acesso ao banco de dados. "
                              "Criar um novo usuário ?")
            .arg(nome);
    return QStringLiteral("Criar o usuário '%1' no banco de dados, com uma senha própria?").arg(nome);
#endif
}

}

// Each statement looks in syscolumns before altering the table, so the pair can run at every
// opening of the window. The constructor calls this before "select * from OPERADOR" is opened,
// because the Compras page binds PodeAutorizarRequisicoes and a password is saved to
// SenhaAutorizarRequisicoes.
void GarantirColunasAutorizacaoRequisicoes()
{
    db::Connection &adm = ModuloDados->EmpresaAdm;
    ModuloDados->ExecutarSQL(
        QStringLiteral("if not exists (select * from syscolumns where id=object_id('OPERADOR') and name='PodeAutorizarRequisicoes') "
                       "ALTER TABLE OPERADOR ADD PodeAutorizarRequisicoes varchar(1) null"),
        false, &adm);
    ModuloDados->ExecutarSQL(
        QStringLiteral("if not exists (select * from syscolumns where id=object_id('OPERADOR') and name='SenhaAutorizarRequisicoes') "
                       "ALTER TABLE OPERADOR ADD SenhaAutorizarRequisicoes varchar(100) null"),
        false, &adm);
}

// Order matters throughout: the columns are ensured, the controls are created and bound, the row's
// query is opened, and then come the lookups, the handlers that need an open row and the hiding of
// pages. The base receives false, and Inicializar is called here near the end, when all of that is
// in place.
TEdicaoOperador::TEdicaoOperador(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoOperador"));
    setWindowTitle(QStringLiteral("Operador: Edição"));
    GarantirColunasAutorizacaoRequisicoes();

    // The object name comes from the column, not from the member: chkLimitarLocal, bound to
    // "Acesso livre a locais", is named chkAcessolivrealocais. Pass invertido when the caption
    // says the opposite of what the column stores, so that a tick stands for the column being off.
    auto caixa = [this](const QString &texto, const QString &campo, bool invertido = false) {
        auto *c = new TDBCaixaMarcacao(texto, this);
        c->setObjectName(QStringLiteral("chk") + QString(campo).remove(u' '));
        c->Ligar(&dtsTabelaEdicao, campo, invertido);
        return c;
    };
    auto edicao = [this](const QString &nome, const QString &campo) {        return new TDBEdicao(this, nome, &dtsTabelaEdicao, campo);
    };
    // Makes a password box with no link to the dataset. It listens to textEdited, which Qt emits
    // for the user's typing and not for clear(), so LimparSenhas can empty a box without marking
    // it as typed.
    auto senha = [this](const QString &nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(kTamanhoDaSenha);
        connect(e, &QLineEdit::textEdited, this, [this, e] { SenhaDigitada(e); });
        return e;
    };
    auto pagina = [this](const QString &titulo, const QString &nome) {
        auto *p = new QWidget;
        p->setObjectName(nome);
        ControleDePaginas->addTab(p, titulo);
        return new QVBoxLayout(p);
    };

    // Must exist before the first call of pagina, which adds its page here. The page widgets are
    // created without a parent, and addTab gives them one.
    ControleDePaginas = new QTabWidget(this);
    ControleDePaginas->setObjectName(QStringLiteral("pgcOperador"));
    AreaCliente()->addWidget(ControleDePaginas);

    // Principal
    {
        QVBoxLayout *l = pagina(QStringLiteral("Principal"), QStringLiteral("tbsPrincipal"));
        auto *f = new QFormLayout;
        edtNumero = new TDBChave(this);
        edtNumero->setObjectName(QStringLiteral("edtNumero"));
        edtNumero->DefinirDataSource(&dtsTabelaEdicao);
        edtNumero->SearchField = QStringLiteral("Numero");
        edtNumero->ModoNumeracao = TModoNumeracao::mnAutoOpc;
        // Leaving the number box is the moment a new row gets its defaults; on a stored row
        // PreencherPadroes returns at once.
        edtNumero->OnExit.set([this](QObject *) { PreencherPadroes(); });
        f->addRow(QStringLiteral("Número"), edtNumero);
        edtNome = edicao(QStringLiteral("edtNome"), QStringLiteral("NOME"));
        f->addRow(QStringLiteral("Nome"), edtNome);
        chkSuspenso = caixa(QStringLiteral("&Suspenso"), QStringLiteral("SUSPENSO"));
        f->addRow(QString(), chkSuspenso);
        edtEmail = edicao(QStringLiteral("edtEmail"), QStringLiteral("EMAIL"));
        f->addRow(QStringLiteral("E-mail"), edtEmail);
        // The box and the combo share the column GRUPO: the code can be typed in one, or the group
        // picked by name in the other.
        edtGrupo = edicao(QStringLiteral("edtGrupo"), QStringLiteral("GRUPO"));
        cbxGrupo = new TDBEdicaoPesquisa(this);
        cbxGrupo->setObjectName(QStringLiteral("cbxGrupo"));
        qryGrupos.setConnection(&ModuloDados->Empresa);
        qryGrupos.setLockType(db::LockType::ReadOnly);
        qryGrupos.setSql(QStringLiteral("select nome,codigo from grpopd order by nome"));
        cbxGrupo->DefinirDataSource(&dtsTabelaEdicao);
        cbxGrupo->DefinirDataField(QStringLiteral("GRUPO"));
        cbxGrupo->DefinirLookupTable(&qryGrupos);
        cbxGrupo->LookupField = QStringLiteral("codigo");
        cbxGrupo->Selected = {QStringLiteral("nome\t45\tNome"), QStringLiteral("codigo\t3\tCódigo")};
        cbxGrupo->CanBeBlank = true;
        edtGrupo->DefinirLinkCombo(cbxGrupo);
        edtGrupo->setMaximumWidth(80);
        auto *linhaGrupo = new QHBoxLayout;
        linhaGrupo->addWidget(edtGrupo);
        linhaGrupo->addWidget(cbxGrupo, 1);
        f->addRow(QStringLiteral("Grupo"), linhaGrupo);
        chkSuper = caixa(QStringLiteral("Acesso irrestrito"), QStringLiteral("SUPER"));
        f->addRow(QString(), chkSuper);
        chkDarAdvertencia = caixa(QStringLiteral("Dar advertência de senha de execução a expirar"),
                                  QStringLiteral("DarAdvertenciaDeExecucao"));
        f->addRow(QString(), chkDarAdvertencia);
        edtCadastro = edicao(QStringLiteral("edtCadastro"), QStringLiteral("Cadastro"));
        edtCadastro->MenuLookup = QStringLiteral("CadastroGeralConsulta");
        edtCadastro->MenuInsert = QStringLiteral("CadastroGeralEdicao");
        // the person's name beside the number: the lookup reads the one registration typed
        cbxCadastro = new TDBEdicaoPesquisa(this);
        cbxCadastro->setObjectName(QStringLiteral("cbxCadastro"));
        qryCadastro.setConnection(&ModuloDados->Geral);
        qryCadastro.setLockType(db::LockType::ReadOnly);
        qryCadastro.setSql(QStringLiteral("select Nomecad,Numcad from cadastro where numcad=:CNS_INTEGER order by Nomecad"));
        // The type is fixed here because LerCadastro clears the parameter for an operator without
        // a registration, and a null value says nothing about its type.
        qryCadastro.paramByName(QStringLiteral("CNS_INTEGER")).setType(db::FieldType::Integer);
        // No lookup table is set here, unlike cbxGrupo. LerCadastro hands over qryCadastro after
        // opening it for the number in the row, and doesn't do so when the registrations table is
        // absent.
        cbxCadastro->DefinirDataSource(&dtsTabelaEdicao);
        cbxCadastro->DefinirDataField(QStringLiteral("Cadastro"));
        cbxCadastro->LookupField = QStringLiteral("Numcad");
        cbxCadastro->Selected = {QStringLiteral("Nomecad\t45\tNome"), QStringLiteral("Numcad\t8\tNúmero")};
        cbxCadastro->CanBeBlank = true;
        cbxCadastro->MenuLookup = QStringLiteral("CadastroGeralConsulta");
        cbxCadastro->MenuInsert = QStringLiteral("CadastroGeralEdicao");
        edtCadastro->DefinirLinkCombo(cbxCadastro);
        edtCadastro->setMaximumWidth(80);
        auto *linhaCadastro = new QHBoxLayout;
        linhaCadastro->addWidget(edtCadastro);
        linhaCadastro->addWidget(cbxCadastro, 1);
        f->addRow(QStringLiteral("Cadastro"), linhaCadastro);
        chkCriarUsuario = new QCheckBox(QStringLiteral("Criar &usuário"), this);
        chkCriarUsuario->setObjectName(QStringLiteral("chkCriarUsuario"));
        // This box belongs to no column, so ticking it wouldn't change the row by itself. Putting
        // the row into edit gives the user something to save, and the save is what leads to
        // GerenciarLogin, where the tick is read. Qt emits clicked for the user's action and not
        // for setChecked.
        connect(chkCriarUsuario, &QCheckBox::clicked, this, [this] {
            if (TabelaEdicao.isActive() && TabelaEdicao.state() == db::DatasetState::Browse)
                TabelaEdicao.edit();
        });
        btnNovaSenha = new QPushButton(QStringLiteral("&Nova senha..."), this);
        btnNovaSenha->setObjectName(QStringLiteral("btnNovaSenha"));
        btnNovaSenha->setToolTip(QStringLiteral("Dá ao usuário do operador uma nova senha, que ele deve trocar ao entrar"));
        // btnNovaSenhaClick throws EErro for what it refuses, and Qt doesn't support exceptions
        // passing through its event loop, hence the wrapper around the slot.
        connect(btnNovaSenha, &QPushButton::clicked, this,
                Protegido(this, QStringLiteral("TEdicaoOperador::btnNovaSenhaClick"), [this] { btnNovaSenhaClick(); }));
        auto *linhaUsuario = new QHBoxLayout;
        linhaUsuario->addWidget(chkCriarUsuario);
        linhaUsuario->addWidget(btnNovaSenha);
        linhaUsuario->addStretch();
        f->addRow(QString(), linhaUsuario);
        l->addLayout(f);
        l->addStretch();
    }
    // Assinatura: Enter breaks the line inside the memo (it never reaches the window).
    {
        QVBoxLayout *l = pagina(QStringLiteral("Assinatura"), QStringLiteral("tbsAssinatura"));
        memAssinatura = new QPlainTextEdit(this);
        memAssinatura->setObjectName(QStringLiteral("memAssinatura"));
        auto *link = new ui::FieldLink(memAssinatura);
        link->setAccess({[this] { return memAssinatura->toPlainText(); },
                         [this](const QString &t) {
                             // setPlainText emits textChanged, and the handler below would take
                             // that for typing and put the row into edit merely because it was
                             // shown.
                             const QSignalBlocker b(memAssinatura);
                             memAssinatura->setPlainText(t);
                         }});
        link->setDataSource(&dtsTabelaEdicao);
        link->setFieldName(QStringLiteral("Assinatura"));
        connect(memAssinatura, &QPlainTextEdit::textChanged, this, [link] {
            // The change is marked only after edit() has succeeded; if the row can't be edited,
            // the text isn't reported as modified.
            if (link->active() && link->edit())
                link->setModified();
        });
        l->addWidget(memAssinatura);
    }
    // Prepares a detail query that follows the operator shown: the master source supplies :NUMERO
    // from the current row. Nothing is opened here. ConfigurarPaginas opens the three queries
    // later, once TabelaEdicao is open and has a row to take the number from.
    auto detalhe = [this](db::Dataset &d, const QString &sql) {
        d.setTag(0);
        d.setLockType(db::LockType::BatchOptimistic);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
        d.afterOpen.set([this](db::Dataset &x) { DoAfterOpen(x); });
        d.setMasterSource(&dtsTabelaEdicao);
        AdicionarComponente(d);
    };
    auto grade = [this](const QString &nome, db::DataSource &fonte) {
        auto *g = new TGradeEdicao(this);
        g->setObjectName(nome);
        g->setDataSource(&fonte);
        return g;
    };
    // Centro de custo, Local
    {
        QVBoxLayout *l = pagina(QStringLiteral("Centro de custo"), QStringLiteral("tbsCentroDeCusto"));
        // Inverted: a tick limits the operator, while the column says access is free.
        // PreencherPadroes gives a new row 'S' in this column, so the box starts without a tick
        // and nothing is limited.
        chkLimitarCentroDeCusto = caixa(QStringLiteral("Limitar acesso por Centro de Custo"),
                                        QStringLiteral("Acesso livre a Centro de Custo"), true);
        l->addWidget(chkLimitarCentroDeCusto);
        // The operator's number is called Operador in this table and numero in Oplocal and
        // Opconta; the parameter is :NUMERO in all three.
        detalhe(qryCCusto, QStringLiteral("select * from CCustoOperador where Operador=:NUMERO"));
        grdCentroDeCusto = grade(QStringLiteral("grdCentroDeCusto"), dtsCCusto);
        l->addWidget(grdCentroDeCusto);
    }
    {
        QVBoxLayout *l = pagina(QStringLiteral("Local"), QStringLiteral("tbsLocal"));
        chkLimitarLocal = caixa(QStringLiteral("Limitar acesso por local"), QStringLiteral("Acesso livre a locais"), true);
        l->addWidget(chkLimitarLocal);
        detalhe(qryLocal, QStringLiteral("select * from Oplocal where numero=:NUMERO"));
        grdLocal = grade(QStringLiteral("grdLocal"), dtsLocal);
        l->addWidget(grdLocal);
    }
    // Financeiro
    {
        QVBoxLayout *l = pagina(QStringLiteral("Financeiro"), QStringLiteral("tbsFinanceiro"));
        chkAutorizador = caixa(QStringLiteral("Tem permissão para autorizar nos limites abaixo"), QStringLiteral("Autorizador"));
        l->addWidget(chkAutorizador);
        grpLimites = new QGroupBox(this);
        grpLimites->setObjectName(QStringLiteral("grpLimites"));
        auto *fl = new QFormLayout(grpLimites);
        edtLimPgto = edicao(QStringLiteral("edtLimPgto"), QStringLiteral("LIMPGTO"));
        fl->addRow(QStringLiteral("Pagamento:"), edtLimPgto);
        lblLimCompra = new QLabel(QStringLiteral("Compra:"), this);
        edtLimCompra = edicao(QStringLiteral("edtLimCompra"), QStringLiteral("LIMCOMPRA"));
        fl->addRow(lblLimCompra, edtLimCompra);
        l->addWidget(grpLimites);
        chkEmergencial = caixa(QStringLiteral("Autorizador emergencial de compras"), QStringLiteral("Emergencial"));
        l->addWidget(chkEmergencial);
        chkDesautorizador = caixa(QStringLiteral("Tem permissão para desautorizar pagamentos"), QStringLiteral("Desautorizador"));
        l->addWidget(chkDesautorizador);
        // Created directly and not through caixa, because it must stay unbound for now:
        // ConfigurarPaginas ties it to ClienteEmAtrasoLiberado when the company manages overdue
        // customers, and otherwise hides it with no column behind it.
        chkClienteEmAtraso = new TDBCaixaMarcacao(QStringLiteral("Não pode liberar venda para cliente em atraso"), this);
        chkClienteEmAtraso->setObjectName(QStringLiteral("chkClienteEmAtrasoLiberado"));
        l->addWidget(chkClienteEmAtraso);
        auto *linha = new QHBoxLayout;
        chkAcrescimos = caixa(QStringLiteral("Tem permissão para autorizar acréscimos e descontos acima do limite"),
                              QStringLiteral("PodeAutorizarAcrescimosAcimaDoPermitido"));
        linha->addWidget(chkAcrescimos);
        linha->addWidget(new QLabel(QStringLiteral("Senha:"), this));
        edtSenhaAcrescimos = senha(QStringLiteral("edtSenhaAcrescimos"));
        linha->addWidget(edtSenhaAcrescimos);
        l->addLayout(linha);
        chkVencimentos = caixa(QStringLiteral("Pode lançar vencimentos abaixo do prazo mínimo"),
                               QStringLiteral("PodeLancarVencimentosAbaixoDoMininimo"));
        l->addWidget(chkVencimentos);
        chkLimitarConta = caixa(QStringLiteral("Limitar acesso por conta corrente:"), QStringLiteral("Acesso livre a Contas"), true);
        l->addWidget(chkLimitarConta);
        detalhe(qryConta, QStringLiteral("select * from Opconta where numero=:NUMERO"));
        grdConta = grade(QStringLiteral("grdConta"), dtsConta);
        l->addWidget(grdConta);
        chkGuiaQuitacao = caixa(QStringLiteral("Não pode acessar guia quitação"), QStringLiteral("PodeAcessarGuiaQuitacao"), true);
        l->addWidget(chkGuiaQuitacao);
    }
    // Venda
    {
        QVBoxLayout *l = pagina(QStringLiteral("Venda"), QStringLiteral("tbsVenda"));
        auto *f = new QFormLayout;
        edtPrecoDeVenda = edicao(QStringLiteral("edtPrecoDeVenda"), QStringLiteral("Preço de venda"));
        f->addRow(QStringLiteral("Permissão para alterar preço de venda"), edtPrecoDeVenda);
        l->addLayout(f);
        chkDescontoVenda = caixa(QStringLiteral("Não pode conceder desconto ilimitado no pedido de venda"),
                                 QStringLiteral("DescontoVendaLiberado"), true);
        l->addWidget(chkDescontoVenda);
        chkMostrarRetCli = caixa(QStringLiteral("Mostrar retorno de ligações"), QStringLiteral("MostrarRetCli"));
        l->addWidget(chkMostrarRetCli);
        chkLibRetCli = caixa(QStringLiteral("Tem permissão para liberar retorno de ligações "), QStringLiteral("LibRetCli"));
        l->addWidget(chkLibRetCli);
        l->addStretch();
    }
    // Contabilidade
    {
        QVBoxLayout *l = pagina(QStringLiteral("Contabilidade"), QStringLiteral("tbsContabilidade"));
        chkLctoCtbAntesFec = caixa(QStringLiteral("Tem permissão para autorizar lançamentos antes da data de fechamento"),
                                   QStringLiteral("LctoCtbAntesFec"));
        l->addWidget(chkLctoCtbAntesFec);
        // The label and the box sit in one panel so that the permission's check box can enable or
        // disable both at once.
        pnlSenhaCtb = new QWidget(this);
        pnlSenhaCtb->setObjectName(QStringLiteral("pnlSenhaCtb"));
        auto *h = new QHBoxLayout(pnlSenhaCtb);
        h->addWidget(new QLabel(QStringLiteral("Senha:"), pnlSenhaCtb));
        edtSenhaCtb = senha(QStringLiteral("edtSenhaCtb"));
        h->addWidget(edtSenhaCtb);
        l->addWidget(pnlSenhaCtb);
        l->addStretch();
    }
    // Obra
    {
        QVBoxLayout *l = pagina(QStringLiteral("Obra"), QStringLiteral("tbsObra"));
        chkAutorizadorCompraObra = caixa(QStringLiteral("É autorizador de compras"), QStringLiteral("AutorizadorCompraObra"));
        l->addWidget(chkAutorizadorCompraObra);
        auto *f = new QFormLayout;
        edtObra = edicao(QStringLiteral("edtObra"), QStringLiteral("Obra"));
        f->addRow(QStringLiteral("Obra a que está vinculado"), edtObra);
        l->addLayout(f);
        l->addStretch();
    }
    // Estoque
    {
        QVBoxLayout *l = pagina(QStringLiteral("Estoque"), QStringLiteral("tbsEstoque"));
        chkGerenteAlmoxarifado = caixa(QStringLiteral("Permissão para autorizar atendimento de requisição fora de sequência"),
                                       QStringLiteral("GerenteAlmoxarifado"));
        l->addWidget(chkGerenteAlmoxarifado);
        chkEntradaSemPedido = caixa(QStringLiteral("Pode lançar entrada sem pedido"), QStringLiteral("PodeLancarEntradaSemPedido"));
        l->addWidget(chkEntradaSemPedido);
        l->addStretch();
    }
    // Compras
    {
        QVBoxLayout *l = pagina(QStringLiteral("Compras"), QStringLiteral("tbsCompras"));
        auto *linha = new QHBoxLayout;
        chkAutorizarRequisicoes = caixa(QStringLiteral("Tem permissão para autorizar requisições de compra"),
                                        QStringLiteral("PodeAutorizarRequisicoes"));
        linha->addWidget(chkAutorizarRequisicoes);
        linha->addWidget(new QLabel(QStringLiteral("Senha:"), this));
        edtSenhaRequisicoes = senha(QStringLiteral("edtSenhaRequisicoes"));
        linha->addWidget(edtSenhaRequisicoes);
        l->addLayout(linha);
        chkAutorizarPedidos = caixa(QStringLiteral("Tem permissão para autorizar pedidos de compra"),
                                    QStringLiteral("PodeAutorizarPedidosDeCompra"));
        l->addWidget(chkAutorizarPedidos);
        l->addStretch();
    }
    // Armar
    {
        QVBoxLayout *l = pagina(QStringLiteral("Armar"), QStringLiteral("tbsArmar"));
        auto *f = new QFormLayout;
        // There is no check box beside this one, which matches the null flag in kSenhas: what is
        // typed here is stored without asking for a permission, subject to the length rule.
        edtSenhaProducao = senha(QStringLiteral("edtSenhaProducao"));
        f->addRow(QStringLiteral("Senha de produção:"), edtSenhaProducao);
        l->addLayout(f);
        l->addStretch();
    }
    // Manutenção
    {
        QVBoxLayout *l = pagina(QStringLiteral("Manutenção"), QStringLiteral("tbsManutencao"));
        chkFecharOS = caixa(QStringLiteral("Pode realizar OS Corretiva padrão e de compartimento"), QStringLiteral("PodeFecharOS"));
        l->addWidget(chkFecharOS);
        auto *f = new QFormLayout;
        edtEmailImpressora = edicao(QStringLiteral("edtEmailImpressora"), QStringLiteral("EmailImpressora"));
        f->addRow(QStringLiteral("e-mail Impressora"), edtEmailImpressora);
        l->addLayout(f);
        chkOSdeTerceiros = caixa(QStringLiteral("Pode gerenciar OS's corretivas incluídas por terceiros"),
                                 QStringLiteral("GerenciarOSdeTerceiros"));
        l->addWidget(chkOSdeTerceiros);
        chkOSdeSubconjunto = caixa(QStringLiteral("Pode realizar OS Corretiva de subconjunto"),
                                   QStringLiteral("PodeFecharOSdeSubconjunto"));
        l->addWidget(chkOSdeSubconjunto);
        chkOSdeAnalise = caixa(QStringLiteral("Pode realizar OS Corretiva de análise de óleo"),
                               QStringLiteral("PodeFecharOSdeAnalise"));
        l->addWidget(chkOSdeAnalise);
        l->addStretch();
    }
    resize(560, 420);

    // The password boxes never show what is stored: they empty whenever another row comes up.
    dtsTabelaEdicao.onDataChange.chain([this](db::DataSource &, db::Field *campo) {
        // A null field means that the row as a whole changed, not one column. The boxes are left
        // alone while the row is in Edit, or its own notifications would erase what the user is
        // typing. editandoPorSenha_ covers the switch from Browse to Edit that the first typed
        // character causes, when that character is already in the box.
        if (!campo && !editandoPorSenha_ && TabelaEdicao.state() != db::DatasetState::Edit)
            LimparSenhas();
    });
    // The flag's password box follows its check box.
    auto seguir = [](TDBCaixaMarcacao *c, QWidget *w) {
        // toggled reports changes and not the present state, so the widget is first set from the
        // check box by hand.
        w->setEnabled(c->isChecked());
        connect(c, &QCheckBox::toggled, w, &QWidget::setEnabled);
    };
    seguir(chkLctoCtbAntesFec, pnlSenhaCtb);
    seguir(chkAutorizarRequisicoes, edtSenhaRequisicoes);
    // Once the row is deleted the dataset stands on another row or on none, so the name is kept
    // beforehand for AposExcluir.
    TabelaEdicao.beforeDelete.chain([this](db::Dataset &d) {
        nomeExcluido_ = d.fieldByName(QStringLiteral("NOME")).asString().trimmed();
    });

    TabelaEdicao.setConnection(&ModuloDados->Empresa);
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from OPERADOR"), QStringLiteral("where Numero=:CHAVE")});
    // The key control and the edit boxes finish loading with their bindings complete and before
    // the table opens. The group combo waits until qryGrupos is open, since CarregarLista fills
    // its list from those rows.
    edtNumero->Loaded();
    for (TDBEdicao *e : findChildren<TDBEdicao *>())
        e->Loaded();
    TabelaEdicao.open();
    qryGrupos.open();
    cbxGrupo->Loaded();
    cbxGrupo->CarregarLista();
    cbxCadastro->Loaded();
    // the registration's lookup follows the row shown and the number typed
    TabelaEdicao.afterScroll.chain([this](db::Dataset &) { LerCadastro(); });
    dtsTabelaEdicao.onDataChange.chain([this](db::DataSource &, db::Field *campo) {
        if (!campo || campo->fieldName().compare(u"Cadastro", Qt::CaseInsensitive) == 0)
            LerCadastro();
    });
    // The table was opened before the two handlers above were attached, so the registration of the
    // first row has to be read by a direct call.
    LerCadastro();
    ConfigurarPaginas();
    Inicializar();
    edtNumero->setFocus();
}

TEdicaoOperador::~TEdicaoOperador()
{
    // the base's data source outlives this class's members and notifies while it goes
    dtsTabelaEdicao.onDataChange.clear();
}

// Hides what the company's parameters don't use and opens the detail queries. With payment
// authorization on and purchase authorization off, the payment limit stays and the purchase limit
// and the emergency box go. With both off, the authorizer box, the limits and the two boxes after
// them disappear. With purchase authorization on, nothing in that block is hidden, whatever the
// payment flag says.
void TEdicaoOperador::ConfigurarPaginas()
{
    qryConta.open();
    const bool pagamento = ParametroLigado(QStringLiteral("UsarAutorizacaoPgto"));
    const bool compra = ParametroLigado(QStringLiteral("UsarAutorizacaoCompra"));
    if (!pagamento && !compra) {
        for (QWidget *w : {static_cast<QWidget *>(chkAutorizador), static_cast<QWidget *>(grpLimites),
                           static_cast<QWidget *>(chkEmergencial), static_cast<QWidget *>(chkDesautorizador)})
            w->setVisible(false);
    } else if (!compra) {
        lblLimCompra->setVisible(false);
        edtLimCompra->setVisible(false);
        chkEmergencial->setVisible(false);
    }
    const bool atraso = ParametroLigado(QStringLiteral("GerenciarClientesEmAtraso"));
    if (atraso)
        chkClienteEmAtraso->Ligar(&dtsTabelaEdicao, QStringLiteral("ClienteEmAtrasoLiberado"), true);
    chkClienteEmAtraso->setVisible(atraso);
    // Permission to enter goods without an order matters only while the company demands orders, so
    // the box follows that parameter.
    chkEntradaSemPedido->setVisible(ParametroLigado(QStringLiteral("ExigirPedidoDeCompra")));
    qryCCusto.open();
    qryLocal.open();
}

// Acts on a row being inserted and fills columns that are still null or empty, so it can run each
// time the number box is left. If 'S' was already chosen for SUPER it stays, while an empty
// SUSPENSO becomes 'N'.
void TEdicaoOperador::PreencherPadroes()
{
    if (!TabelaEdicao.isActive() || TabelaEdicao.state() != db::DatasetState::Insert)
        return;
    const std::pair<const char *, const char *> padroes[] = {
        {"SUSPENSO", "N"}, {"SUPER", "N"}, {"Acesso livre a Centro de Custo", "S"}};
    for (const auto &[coluna, valor] : padroes) {
        db::Field &campo = TabelaEdicao.fieldByName(QString::fromUtf8(coluna));
        if (campo.isNull() || campo.asString().isEmpty()) {
            campo.setValue(QString::fromLatin1(valor));
            GuardarValorPadrao(campo);
        }
    }
}

// The boxes aren't bound, so typing has to put the row into edit here; otherwise a change of
// password alone would leave nothing to save. The mark is set in any state, since a row already in
// Edit or Insert needs it as well.
void TEdicaoOperador::SenhaDigitada(QLineEdit *caixa)
{
    senhaDigitada_[caixa] = true;
    if (TabelaEdicao.isActive() && TabelaEdicao.state() == db::DatasetState::Browse) {
        editandoPorSenha_ = true;
        // The destructor lowers the flag even when edit() throws. If it stayed raised, the boxes
        // would no longer be emptied when another row comes up.
        struct Fim {
            bool &f;
            ~Fim() { f = false; }
        } fim{editandoPorSenha_};
        TabelaEdicao.edit();
    }
}

// The texts, the marks and the passwords waiting to be written go together. A mark left on an
// emptied box would make the next save treat it as a typed password and refuse it as too short.
void TEdicaoOperador::LimparSenhas()
{
    for (QLineEdit *e : {edtSenhaCtb, edtSenhaRequisicoes, edtSenhaProducao, edtSenhaAcrescimos})
        if (e)
            e->clear();
    senhaDigitada_.clear();
    senhasAGravar_.clear();
}

void TEdicaoOperador::LerCadastro()
{
    // A call that arrives while another is running is dropped: changing the lookup may set off the
    // very row notifications that lead here.
    if (lendoCadastro_ || !cbxCadastro || !TabelaEdicao.isActive())
        return;
    TValorTemporario lendo(lendoCadastro_, true);
    // The query is closed before its parameter changes, and it stays closed if the table turns out
    // to be missing, so no earlier person's data remains in it.
    qryCadastro.close();
    // without the registrations table there is nobody to show
    if (ModuloDados->Geral.catalog().columns(QStringLiteral("CADASTRO")).empty())
        return;
    const db::Field &cadastro = TabelaEdicao.fieldByName(QStringLiteral("Cadastro"));
    db::Param &numero = qryCadastro.paramByName(QStringLiteral("CNS_INTEGER"));
    // A null parameter matches no row in SQL, so the query opens empty and the combo has no name
    // to show.
    if (cadastro.isNull())
        numero.clear();
    else
        numero.setValue(cadastro.asInteger());
    qryCadastro.open();
    cbxCadastro->DefinirLookupTable(&qryCadastro);
}

// A group or a registration that doesn't exist would leave the operator silently without
// rights or without a person.
void TEdicaoOperador::ConferirGrupoECadastro()
{
    // A null or blank group is accepted: an operator need not belong to one. What follows checks a
    // code that was actually given.
    db::Field &grupo = TabelaEdicao.fieldByName(QStringLiteral("GRUPO"));
    if (!grupo.isNull() && !grupo.asString().trimmed().isEmpty()) {
        db::Dataset q(QStringLiteral("qryConfereGrupo"));
        q.setConnection(TabelaEdicao.connection());
        q.setSql(QStringLiteral("select codigo from GRPOPD where codigo=:CODIGO"));
        q.paramByName(QStringLiteral("CODIGO")).setValue(grupo.asString().trimmed());
        q.open();
        if (q.isEmpty())
            throw EErro(QStringLiteral("Valor informado no campo Grupo não é permitido"));
        // the server found it regardless of case and accents; the row keeps the table's spelling
        if (const QString codigo = q.field(0).asString(); codigo != grupo.asString())
            grupo.setValue(codigo);
    }
    const db::Field &cadastro = TabelaEdicao.fieldByName(QStringLiteral("Cadastro"));
    // Null and 0 both stand for no registration and pass. Another number has to be found in the
    // table, which is read through the Geral connection and not the row's own.
    if (!cadastro.isNull() && cadastro.asInteger() != 0) {
        bool existe = false;
        // Without the registrations table no registration exists.
        if (!ModuloDados->Geral.catalog().columns(QStringLiteral("CADASTRO")).empty()) {
            db::Dataset q(QStringLiteral("qryConfereCadastro"));
            q.setConnection(&ModuloDados->Geral);
            q.setSql(QStringLiteral("select Nomecad,Numcad from cadastro where numcad=:CNS_INTEGER"));
            q.paramByName(QStringLiteral("CNS_INTEGER")).setValue(cadastro.asInteger());
            q.open();
            existe = !q.isEmpty();
        }
        if (!existe)
            throw EErro(QStringLiteral("Valor informado no campo Cadastro não é permitido"));
    }
}

// Works apart from the save: once the user confirms, the login's password and the TrocarSenha flag
// are changed directly. It therefore needs a stored row, as the update finds the operator by
// number and the login by name.
void TEdicaoOperador::btnNovaSenhaClick()
{
    if (!TabelaEdicao.isActive() || TabelaEdicao.state() == db::DatasetState::Insert || TabelaEdicao.isEmpty())
        throw EErro(QStringLiteral("Grave o operador antes de dar uma senha ao seu usuário"));
    const QString nome = TabelaEdicao.fieldByName(QStringLiteral("NOME")).asString().trimmed();
    // Looks for the bare name, without the domain, since the login that has a password of its own
    // on the server is the one CriarLoginDoOperador makes under that name.
    if (!ModuloDados->LoginExiste(nome))
        throw EErro(QStringLiteral("O operador '%1' não tem usuário com senha; marque \"Criar usuário\" e grave").arg(nome));
    const ui::ModalResult r = ui::question(QString(), QStringLiteral("Dar uma nova senha ao usuário '%1'?").arg(nome),
                                           {{ui::ModalResult::Yes, {}}, {ui::ModalResult::No, {}}}, ui::ModalResult::No);
    if (r != ui::ModalResult::Yes)
        return;
    // The password comes before the flag: if setting it throws, the operator isn't told to replace
    // a password that was never given.
    const QString senha = ModuloDados->DefinirSenhaDoLogin(nome);
    db::Dataset marcar;
    marcar.setConnection(TabelaEdicao.connection());
    marcar.setSql(QStringLiteral("update OPERADOR set TrocarSenha='S' where Numero=:Numero"));
    marcar.paramByName(QStringLiteral("Numero")).setValue(TabelaEdicao.fieldByName(QStringLiteral("Numero")).asInteger());
    marcar.execSQL();
    // This message is how the new password reaches the user; the method itself keeps no copy of
    // it.
    ui::information(QString(), QStringLiteral("Usuário recebeu a senha '") + senha
                                   + QStringLiteral("', ele deve fazer a conexão com esta senha e imediatamente alterá-la"));
}

// Refuses bad values with EErro before the row is written. The accepted passwords are only
// gathered here, because a new row may not have the number they are stored under until it is
// saved.
void TEdicaoOperador::AntesDeGravarRegistro()
{
    ConferirGrupoECadastro();
    senhasAGravar_.clear();
    QLineEdit *const caixas[] = {edtSenhaCtb, edtSenhaRequisicoes, edtSenhaProducao, edtSenhaAcrescimos};
    for (int i = 0; i < 4; ++i) {
        QLineEdit *caixa = caixas[i];
        // An untouched box is skipped, which leaves the stored password as it is. Typing is what
        // counts, not the content: a box that was typed in and then emptied goes on to the checks
        // below.
        if (!senhaDigitada_.value(caixa))
            continue;
        // A password whose permission is off is passed over without an error, even if it is too
        // short. With PodeAutorizarRequisicoes at 'N', text in edtSenhaRequisicoes isn't stored. A
        // flag column that the table lacks is treated as off.
        if (const char *direito = kSenhas[i].direito) {
            const db::Field *flag = TabelaEdicao.findField(QString::fromLatin1(direito));
            if (!flag || flag->asString() != QLatin1String("S"))
                continue;
        }
        // Counted as the stored form counts it: single-byte characters, cut to the column's size.
        const QString senha = QString::fromLatin1(caixa->text().trimmed().toLatin1()).left(kTamanhoDaSenha);
        // The length is taken after trimming: " abcde " counts as 5 and is refused, "abcdef"
        // counts as 6 and passes.
        if (senha.size() < 6)
            throw EErro(QStringLiteral("Senha deve ter no mínimo 6 caracteres"));
        senhasAGravar_.insert(QString::fromLatin1(kSenhas[i].coluna), senha);
    }
}

void TEdicaoOperador::AposGravarRegistro()
{
    // In the save's own transaction, once the row has its number.
    const int numero = TabelaEdicao.fieldByName(QStringLiteral("Numero")).asInteger();
    // The writing goes through the row's own connection, so the passwords are kept or undone
    // together with the row. When nothing was gathered the loop does nothing and the stored
    // passwords stay.
    for (auto i = senhasAGravar_.cbegin(); i != senhasAGravar_.cend(); ++i)
        GravarSenhaDeAutorizador(*TabelaEdicao.connection(), numero, i.key(), i.value());
}

// A new operator needs the same follow-up as a changed one: empty boxes and a login that agrees
// with the row.
void TEdicaoOperador::AposIncluir()
{
    AposAlterar();
}

void TEdicaoOperador::AposAlterar()
{
    // By now the passwords are stored, so the boxes are emptied first; GerenciarLogin may stop to
    // ask a question, and they shouldn't stay filled behind it.
    LimparSenhas();
    GerenciarLogin();
}

// GerenciarLogin calls this with the bare name, after finding that no such login exists. The row
// is already saved, so TrocarSenha is set by an update on its number and not through TabelaEdicao.
// The message comes last, when both the login and the flag are in place.
void TEdicaoOperador::CriarLoginDoOperador(const QString &nome)
{
    const QString senha = ModuloDados->CriarLogin(nome);
    // The first password is the only one the program ever sends; the operator must replace it.
    db::Dataset marcar;
    marcar.setConnection(TabelaEdicao.connection());
    marcar.setSql(QStringLiteral("update OPERADOR set TrocarSenha='S' where Numero=:Numero"));
    marcar.paramByName(QStringLiteral("Numero")).setValue(TabelaEdicao.fieldByName(QStringLiteral("Numero")).asInteger());
    marcar.execSQL();
    ui::information(QString(), QStringLiteral("Usuário foi criado com a senha '") + senha
                                   + QStringLiteral("', ele deve fazer a conexão com esta senha e imediatamente alterá-la"));
}

// Gives or revokes database access after the row is saved. Being suspended or having the "Criar
// usuário" box ticked is what sets it to work; with neither, login stays empty and nothing is
// touched. Since the row is already stored, an error is shown here and not passed on to the
// caller.
void TEdicaoOperador::GerenciarLogin()
{
    try {
        const QString nome = TabelaEdicao.fieldByName(QStringLiteral("NOME")).asString().trimmed();
        const bool suspenso = TabelaEdicao.fieldByName(QStringLiteral("SUSPENSO")).asString() == QLatin1String("S");
        const bool criar = chkCriarUsuario->isChecked();
        QString login;
        bool somenteWindows = false;
        if (ModuloDados->ObterModoLogin(somenteWindows)) {
            if (suspenso || criar) {
                login = NomeDoLogin(nome);
                const bool doSistema = UsuarioDoSistemaExiste(nome);
                // The tests run from the cheapest outcome to the last resort: a domain login that
                // exists is used, else one is granted to a system user, else a server login is
                // considered, unless the server takes system logins alone. For ana in the domain
                // EMPRESA, EMPRESA\ana is tried first and then ana.
                if (!ModuloDados->LoginExiste(login) && !(doSistema && ModuloDados->ConcederLoginWindows(login))
                    && !somenteWindows) {
                    login = nome;
                    if (!ModuloDados->LoginExiste(login)) {
                        const ui::ModalResult r = ui::question(
                            QString(), PerguntaDeNovoUsuario(nome, doSistema),
                            {{ui::ModalResult::Yes, {}}, {ui::ModalResult::No, {}}}, ui::ModalResult::No);
                        // Declining leaves the method before the access step, so neither a login
                        // nor any access is changed; the operator's row stays saved.
                        if (r != ui::ModalResult::Yes)
                            return;
                        CriarLoginDoOperador(login);
                    }
                }
            }
        } else if (suspenso || criar) {
            // Without system logins the bare name is the only candidate, and a missing login is
            // created without a question.
            login = nome;
            if (!ModuloDados->LoginExiste(login))
                CriarLoginDoOperador(login);
        }
        if (login.isEmpty())
            return;
        // Suspension wins over the check box: an operator who is suspended and also has "Criar
        // usuário" ticked loses access.
        if (suspenso)
            ModuloDados->RevogarAcessoBanco(login);
        else
            ModuloDados->ConcederAcessoBanco(login);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

// The row is already gone, so the name comes from beforeDelete and an error is shown without being
// passed on. Access to the database is revoked; the login itself is not dropped here.
void TEdicaoOperador::AposExcluir()
{
    try {
        const QString nome = nomeExcluido_;
        if (nome.isEmpty())
            return;
        // The domain login is tried first, and the bare name is looked at only if that one wasn't
        // found. If both EMPRESA\ana and ana exist, EMPRESA\ana loses access and ana is left as it
        // is.
        bool revogou = false;
        bool somenteWindows = false;
        if (ModuloDados->ObterModoLogin(somenteWindows)) {
            const QString login = NomeDoLogin(nome);
            if (ModuloDados->LoginExiste(login)) {
                ModuloDados->RevogarAcessoBanco(login);
                revogou = true;
            }
        }
        if (!revogou && ModuloDados->LoginExiste(nome))
            ModuloDados->RevogarAcessoBanco(nome);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

void AbrirEdicaoOperador(std::unique_ptr<TSolicitante> solicitante)
{
    // The window gets the main window as its Qt parent, and ownership of solicitante moves into
    // it, so the caller's pointer is empty afterwards.
    MostrarForm(new TEdicaoOperador(ui::mainWindow(), std::move(solicitante)));
}
