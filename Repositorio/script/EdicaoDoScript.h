#pragma once

// A record-editing window as the routines reach it: "ConstrutorComErro", "FormShow",
// "UsarTransacao", "ModoInterativo" and "AbrirNovoRegistro". The window lives above the host.
class TEdicaoDoScript {
public:
    virtual ~TEdicaoDoScript() = default;
    // True while the window's initialisation has not completed.
    virtual bool ConstrutorComErroDoScript() const = 0;
    virtual void FormShowDoScript() = 0;
    // False: the window's save opens no transaction of its own and needs the routine's.
    virtual void UsarTransacaoDoScript(bool usar) = 0;
    virtual void ModoInterativoDoScript(bool interativo) = 0;
    virtual void AbrirNovoRegistroDoScript() = 0;
};
